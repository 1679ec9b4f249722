/*
 * Turns finished runs into a CSV table and one self-contained HTML page whose plots are SVG
 * written out as text. Write asks Csv and Html for their text before it opens a file. Html works
 * out the variant list and the time axis once and passes them to its plots, so a variant keeps one
 * colour and the time plots share one span. LinePlot draws the curves over time, while UnlockPlot
 * and PurchasePlot lay out their own drawings with the same outer constants.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/BigInteger.h"
#include "game/core/Extensions.h"

namespace Stonvik {

namespace {

// SVG units, with y growing downwards. The margins leave a plot area of 900 - 90 - 24 = 786 by 340
// - 20 - 50 = 270, with its base line at y = 290.
constexpr double kWidth = 900;
constexpr double kHeight = 340;
constexpr double kLeft = 90;
constexpr double kRight = 24;
constexpr double kTop = 20;
constexpr double kBottom = 50;
const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd"};

// Works character by character, so the ampersands it adds are not escaped again. Single quotes
// pass unchanged, which means an escaped text may stand in an attribute only between double
// quotes.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Number(double value, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Keeps the order of first appearance, which the colours, the legend and the bars all depend on; a
// sorted set would change the colours with the names.
std::vector<std::string> Variants(const std::vector<BalanceRun>& runs) {
    std::vector<std::string> variants;
    for (const auto& run : runs) {
        if (std::find(variants.begin(), variants.end(), run.variant) == variants.end()) {
            variants.push_back(run.variant);
        }
    }
    return variants;
}

// The position in variants picks the colour, so callers must pass the same list everywhere. Past
// the end of the palette the colours repeat, so a fifth variant would look like the first.
const char* ColorOf(const std::vector<std::string>& variants, const std::string& variant) {
    const auto at = std::find(variants.begin(), variants.end(), variant) - variants.begin();
    return kPalette[static_cast<size_t>(at) % std::size(kPalette)];
}

// Time on the x axis: minutes for short runs, hours otherwise.
struct TimeAxis {
    // Must be above zero, because the x mappings divide by it; Html never passes less than 1.
    double spanSeconds;
    bool inHours;
    double Scale() const { return inHours ? 3600.0 : 60.0; }
    const char* Unit() const { return inHours ? "hours" : "minutes"; }
};

// Takes a copy because it sorts. The list must not be empty; UnlockPlot only passes lists that
// hold an entry. An even count averages the middle two: 300, 100, 200, 600 gives (200 + 300) / 2 =
// 250.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "1 k", "1 m", ... for a power of ten on a log axis.
std::string DecadeLabel(int exponent) {
    // Power is given an unsigned exponent, so negative decades, which occur for values below 1,
    // must be handled first.
    if (exponent < 0) {
        return "1e" + std::to_string(exponent);
    }
    if (exponent <= 18) {
        return Extensions::CompactForm(Engine::BigInteger::Power(10, static_cast<uint32_t>(exponent)));
    }
    return "1e" + std::to_string(exponent);
}

struct Series {
    std::string color;
    std::vector<std::pair<double, double>> points;  // (seconds, value)
};

// Each call of Svg first lets FindRange set the y range from the data; Axes, YTick and Y read it
// afterwards, so that order must hold.
class LinePlot {
  public:
    LinePlot(TimeAxis axis, bool logarithmic) : time(axis), logY(logarithmic) {}

    std::string Svg(const std::string& title, const std::string& yTitle, const std::vector<Series>& series) {
        FindRange(series);
        std::ostringstream svg;
        svg << "<svg class=\"plot\" role=\"img\" aria-label=\"" << Escape(title) << "\" viewBox=\"0 0 "
            << kWidth << " " << kHeight << "\" width=\"" << kWidth << "\" height=\"" << kHeight
            << "\" xmlns=\"http://www.w3.org/2000/svg\">\n";
        svg << "<title>" << Escape(title) << "</title>\n";
        // SVG paints in document order: the filled frame and the grid must come before the curves
        // or they would cover them.
        Axes(svg, yTitle);
        for (const Series& line : series) {
            svg << "<polyline fill=\"none\" stroke=\"" << line.color
                << "\" stroke-width=\"1.6\" stroke-opacity=\"0.75\" points=\"";
            for (const auto& [t, value] : line.points) {
                svg << Number(X(t)) << "," << Number(Y(value)) << " ";
            }
            svg << "\"/>\n";
        }
        svg << "</svg>\n";
        return svg.str();
    }

  private:
    // Here bottom is the smallest value above zero, with 0 standing for none found, since a log
    // axis has no place for zero. Values 0, 35 and 4200 give the decades 1 to 4; without a
    // positive value the axis runs from decade 0 to 1.
    void FindRange(const std::vector<Series>& series) {
        double top = 0;
        double bottom = 0;
        for (const Series& line : series) {
            for (const auto& [t, value] : line.points) {
                top = std::max(top, value);
                if (value > 0 && (bottom == 0 || value < bottom)) {
                    bottom = value;
                }
            }
        }
        if (logY) {
            lowDecade = bottom > 0 ? static_cast<int>(std::floor(std::log10(bottom))) : 0;
            highDecade = top > 0 ? static_cast<int>(std::ceil(std::log10(top))) : 1;
            // Happens when the positive values all equal one power of ten: a series of 100s gives
            // 2 and 2. Y divides by the difference, so the top moves up to 3.
            if (highDecade <= lowDecade) {
                highDecade = lowDecade + 1;
            }
        } else {
            yMax = top > 0 ? top * 1.05 : 1;
        }
    }

    // The clamp keeps a sample taken after the planned end on the right edge instead of outside
    // the frame. Halfway through the span gives 90 + 786 * 0.5 = 483.
    double X(double seconds) const {
        return kLeft + (kWidth - kLeft - kRight) * std::clamp(seconds / time.spanSeconds, 0.0, 1.0);
    }

    // Subtracts from the base line because y grows downwards. With decades 1 to 4, the value 100
    // has the share (2 - 1) / 3 and lands at 290 - 90 = 200; zero or less lands on the base line.
    double Y(double value) const {
        double share = 0;
        if (logY) {
            const double decade = value > 0 ? std::log10(value) : lowDecade;
            share = (std::max(decade, static_cast<double>(lowDecade)) - lowDecade) / (highDecade - lowDecade);
        } else {
            share = value / yMax;
        }
        return kHeight - kBottom - (kHeight - kTop - kBottom) * std::clamp(share, 0.0, 1.0);
    }

    void Axes(std::ostringstream& svg, const std::string& yTitle) const {
        svg << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kWidth - kLeft - kRight
            << "\" height=\"" << kHeight - kTop - kBottom << "\" fill=\"#fafafa\" stroke=\"#888\"/>\n";
        for (int i = 0; i <= 5; ++i) {
            const double t = time.spanSeconds * i / 5;
            svg << "<text x=\"" << Number(X(t)) << "\" y=\"" << kHeight - kBottom + 18
                << "\" text-anchor=\"middle\">" << Number(t / time.Scale(), time.inHours ? 1 : 0)
                << "</text>\n";
        }
        svg << "<text x=\"" << (kLeft + kWidth - kRight) / 2 << "\" y=\"" << kHeight - 8
            << "\" text-anchor=\"middle\">" << time.Unit() << "</text>\n";
        if (logY) {
            // Integer division thins out the lines on wide ranges: 20 decades show every second
            // one, fewer than 16 show each one. With a step above 1 the topmost decade can stay
            // unlabelled.
            const int step = std::max(1, (highDecade - lowDecade) / 8);
            for (int decade = lowDecade; decade <= highDecade; decade += step) {
                YTick(svg, std::pow(10.0, decade), DecadeLabel(decade));
            }
        } else {
            for (int i = 0; i <= 4; ++i) {
                const double value = yMax * i / 4;
                // Small ranges need the decimal: a highest level of 1 gives yMax 1.05, whose five
                // ticks would otherwise read 0, 0, 1, 1, 1.
                YTick(svg, value, Number(value, yMax < 10 ? 1 : 0));
            }
        }
        svg << "<text transform=\"translate(16," << (kTop + kHeight - kBottom) / 2
            << ") rotate(-90)\" text-anchor=\"middle\">" << Escape(yTitle) << "</text>\n";
    }

    // Places the line through Y, so grid and curves cannot disagree. The extra 4 lowers the text's
    // baseline to centre it on the line.
    void YTick(std::ostringstream& svg, double value, const std::string& label) const {
        const double y = Y(value);
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << Number(y)
            << "\" y2=\"" << Number(y) << "\" stroke=\"#ddd\"/>\n";
        svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << Number(y + 4) << "\" text-anchor=\"end\">"
            << Escape(label) << "</text>\n";
    }

    TimeAxis time;
    bool logY;
    int lowDecade = 0;
    int highDecade = 1;
    double yMax = 1;
};

double MoneyValue(const nlohmann::json& sample, const char* key) {
    const auto found = sample.find(key);
    if (found == sample.end()) {
        return 0;
    }
    // Text amounts go through BigInteger because they may not fit a built-in integer; the
    // conversion to double can lose digits, too few to show in a plot. A missing or unreadable
    // amount gives 0 and so lies on the base line.
    if (found->is_string()) {
        Engine::BigInteger amount;
        return Engine::BigInteger::TryParse(found->get<std::string>(), amount) ? amount.ToDouble() : 0;
    }
    return found->is_number() ? found->get<double>() : 0;
}

// Makes one curve per run, so the seeds of a variant share a colour. A run without samples still
// yields a series, with no points.
std::vector<Series> SeriesOf(const std::vector<BalanceRun>& runs, const std::vector<std::string>& variants,
                             const std::function<double(const nlohmann::json&)>& value) {
    std::vector<Series> series;
    for (const auto& run : runs) {
        Series line{ColorOf(variants, run.variant), {}};
        for (const auto& sample : run.samples) {
            line.points.emplace_back(sample.value("t", 0.0), value(sample));
        }
        series.push_back(std::move(line));
    }
    return series;
}

std::string Legend(const std::vector<BalanceRun>& runs, const std::vector<std::string>& variants) {
    std::ostringstream html;
    html << "<p class=\"legend\">";
    for (const auto& variant : variants) {
        const auto seeds =
            std::count_if(runs.begin(), runs.end(), [&](const auto& r) { return r.variant == variant; });
        html << "<span style=\"color:" << ColorOf(variants, variant) << "\">&#9632;</span> "
             << Escape(variant) << " (" << seeds << " seeds) &nbsp; ";
    }
    html << "</p>\n";
    return html.str();
}

// Per ore, per variant: the earliest, median and latest unlock over the seeds that reached it.
std::string UnlockPlot(const std::vector<BalanceRun>& runs, const std::vector<std::string>& variants,
                       TimeAxis axis) {
    // Ordered by rank, which sets the rows from top to bottom. The name shown is the one from the
    // last run that reports the rank.
    std::map<int, std::string> ores;
    std::map<std::pair<int, std::string>, std::vector<double>> times;
    for (const auto& run : runs) {
        for (const auto& unlock : run.unlocks) {
            ores[unlock.rank] = unlock.ore;
            times[{unlock.rank, run.variant}].push_back(unlock.second);
        }
    }
    // Two variants give rows of 16 * 2 + 10 = 42, so five ores need 20 + 50 + 210 = 280. At least
    // one row is kept, to hold the message shown when nothing was unlocked.
    const double rowHeight = 16.0 * static_cast<double>(variants.size()) + 10;
    const double height = kTop + kBottom + rowHeight * static_cast<double>(std::max<size_t>(ores.size(), 1));
    // Wider margins than in LinePlot, for the ore names on the left and the seed counts on the
    // right, leave 900 - 130 - 120 = 650 units for time; hence the separate x mapping.
    const double left = 130;
    const auto x = [&](double seconds) {
        return left + (kWidth - left - 120) * std::clamp(seconds / axis.spanSeconds, 0.0, 1.0);
    };
    std::ostringstream svg;
    svg << "<svg class=\"plot\" role=\"img\" aria-label=\"Ore unlock times\" viewBox=\"0 0 " << kWidth << " "
        << Number(height) << "\" width=\"" << kWidth << "\" height=\"" << Number(height)
        << "\" xmlns=\"http://www.w3.org/2000/svg\">\n<title>Ore unlock times</title>\n";
    svg << "<rect x=\"" << left << "\" y=\"" << kTop << "\" width=\"" << kWidth - left - 120 << "\" height=\""
        << Number(height - kTop - kBottom) << "\" fill=\"#fafafa\" stroke=\"#888\"/>\n";
    for (int i = 0; i <= 5; ++i) {
        const double t = axis.spanSeconds * i / 5;
        svg << "<text x=\"" << Number(x(t)) << "\" y=\"" << Number(height - kBottom + 18)
            << "\" text-anchor=\"middle\">" << Number(t / axis.Scale(), axis.inHours ? 1 : 0) << "</text>\n";
    }
    svg << "<text x=\"" << (left + kWidth - 120) / 2 << "\" y=\"" << Number(height - 8)
        << "\" text-anchor=\"middle\">" << axis.Unit() << "</text>\n";
    if (ores.empty()) {
        svg << "<text x=\"" << kWidth / 2 << "\" y=\"" << kTop + 24
            << "\" text-anchor=\"middle\">no run unlocked a new ore</text>\n";
    }
    double rowTop = kTop;
    for (const auto& [rank, ore] : ores) {
        svg << "<text x=\"" << left - 8 << "\" y=\"" << Number(rowTop + rowHeight / 2 + 4)
            << "\" text-anchor=\"end\">" << Escape(ore) << "</text>\n";
        for (size_t v = 0; v < variants.size(); ++v) {
            const double y = rowTop + 10 + 16.0 * static_cast<double>(v);
            const auto found = times.find({rank, variants[v]});
            // No seed of this variant reached the ore. Its line stays blank, and the others keep
            // their place because y comes from v.
            if (found == times.end()) {
                continue;
            }
            const auto& seen = found->second;
            const auto [low, high] = std::minmax_element(seen.begin(), seen.end());
            const char* color = ColorOf(variants, variants[v]);
            svg << "<line class=\"spread\" x1=\"" << Number(x(*low)) << "\" x2=\"" << Number(x(*high))
                << "\" y1=\"" << Number(y) << "\" y2=\"" << Number(y) << "\" stroke=\"" << color
                << "\" stroke-width=\"4\"/>\n";
            svg << "<circle cx=\"" << Number(x(Median(seen))) << "\" cy=\"" << Number(y)
                << "\" r=\"5\" fill=\"" << color << "\"/>\n";
            // Spread and median leave out seeds that did not reach the ore, so 1/4 marks a median
            // resting on one game. The first number equals a count of seeds only while a run
            // reports each ore once.
            const auto total = std::count_if(runs.begin(), runs.end(),
                                             [&](const auto& r) { return r.variant == variants[v]; });
            svg << "<text x=\"" << kWidth - 112 << "\" y=\"" << Number(y + 4) << "\">" << seen.size() << "/"
                << total << " seeds</text>\n";
        }
        rowTop += rowHeight;
    }
    svg << "</svg>\n";
    return svg.str();
}

// Serve both as keys into a sample's purchases and as labels under the bars. A fourth entry would
// also need the 3 in PurchasePlot's layout changed.
const char* const kMachines[] = {"wheel", "generator", "productionLine"};

// The mean number of upgrades bought on each machine's panel, per variant.
std::string PurchasePlot(const std::vector<BalanceRun>& runs, const std::vector<std::string>& variants) {
    std::map<std::pair<std::string, std::string>, double> mean;
    // Starts at 1 so that the bar heights do not divide by zero when nothing was bought.
    double top = 1;
    for (const auto& variant : variants) {
        int count = 0;
        for (const auto& run : runs) {
            // Runs without samples stay out of the count too, so they do not pull the mean down:
            // 10 and 14 plus one such run give 12.
            if (run.variant != variant || run.samples.empty()) {
                continue;
            }
            ++count;
            for (const char* machine : kMachines) {
                mean[{variant, machine}] += run.samples.back()["purchases"].value(machine, 0.0);
            }
        }
        for (const char* machine : kMachines) {
            // The sum becomes the mean in place. The lookup also creates an entry for a variant
            // without samples, and the test on count avoids 0 / 0.
            auto& value = mean[{variant, machine}];
            value = count > 0 ? value / count : 0;
            top = std::max(top, value);
        }
    }
    std::ostringstream svg;
    svg << "<svg class=\"plot\" role=\"img\" aria-label=\"Purchases by machine\" viewBox=\"0 0 " << kWidth
        << " " << kHeight << "\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" xmlns=\"http://www.w3.org/2000/svg\">\n<title>Purchases by machine</title>\n";
    const double plotHeight = kHeight - kTop - kBottom;
    // Three groups of 786 / 3 = 262. Two variants would get (262 - 40) / 2 = 111 each and are held
    // to 80, so their bars take 160 and start 51 into the group.
    const double group = (kWidth - kLeft - kRight) / 3;
    const double bar = std::min(80.0, (group - 40) / static_cast<double>(variants.size()));
    for (int m = 0; m < 3; ++m) {
        const double groupLeft = kLeft + group * m + (group - bar * static_cast<double>(variants.size())) / 2;
        for (size_t v = 0; v < variants.size(); ++v) {
            const double value = mean[{variants[v], kMachines[m]}];
            // The factor leaves room for the number above the tallest bar, which takes 270 / 1.1,
            // about 245 of the 270 units.
            const double h = plotHeight * value / (top * 1.1);
            const double x = groupLeft + bar * static_cast<double>(v);
            svg << "<rect class=\"bar\" x=\"" << Number(x) << "\" y=\"" << Number(kHeight - kBottom - h)
                << "\" width=\"" << Number(bar - 4) << "\" height=\"" << Number(h) << "\" fill=\""
                << ColorOf(variants, variants[v]) << "\"/>\n";
            svg << "<text x=\"" << Number(x + bar / 2 - 2) << "\" y=\"" << Number(kHeight - kBottom - h - 6)
                << "\" text-anchor=\"middle\">" << Number(value, 1) << "</text>\n";
        }
        svg << "<text x=\"" << Number(kLeft + group * m + group / 2) << "\" y=\"" << kHeight - kBottom + 22
            << "\" text-anchor=\"middle\">" << kMachines[m] << "</text>\n";
    }
    svg << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << kHeight - kBottom
        << "\" y2=\"" << kHeight - kBottom << "\" stroke=\"#888\"/>\n</svg>\n";
    return svg.str();
}

std::string RunsTable(const std::vector<BalanceRun>& runs) {
    std::ostringstream html;
    html
        << "<table>\n<tr><th>variant</th><th>seed</th><th>level</th><th>furthest ore</th><th>tonnage (t)</th>"
           "<th>money earned</th><th>purchases</th><th>ores built</th><th>wall s</th></tr>\n";
    for (const auto& run : runs) {
        const auto& s = run.summary;
        // An absent statistics entry becomes an empty object, on which the lookup below still
        // works. The money earned stays text, so no digits are lost, unlike in the plots.
        const auto stats = s.value("statistics", nlohmann::json::object());
        html << "<tr><td>" << Escape(run.variant) << "</td><td>" << run.seed << "</td><td>"
             << s.value("level", 0) << "</td><td>" << Escape(s.value("lastUnlockedOre", std::string()))
             << "</td><td>" << Number(s.value("crushedKg", 0.0) / 1000.0, 3) << "</td><td>"
             << Escape(stats.value("moneyEarned", std::string("0"))) << "</td><td>" << s.value("purchases", 0)
             << "</td><td>" << s.value("oresBuilt", 0) << "</td><td>"
             << Number(s.value("wallSeconds", 0.0), 1) << "</td></tr>\n";
    }
    html << "</table>\n";
    return html.str();
}

}  // namespace

std::string BalanceReport::Html(const std::vector<BalanceRun>& runs, double hours) {
    const std::vector<std::string> variants = Variants(runs);
    // Half an hour gives a span of 1800 seconds, labelled in minutes from 0 to 30 in steps of 6;
    // from one hour on the labels are hours.
    const TimeAxis axis{std::max(1.0, hours * 3600.0), hours >= 1.0};
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Gravelmoor balance report</title>\n<style>\n"
            "body{font-family:sans-serif;max-width:960px;margin:2em auto;color:#222}\n"
            "svg.plot{display:block;margin:0.5em 0 1.5em}svg text{font-size:12px;fill:#333}\n"
            "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:2px 6px;"
            "text-align:right}\n.legend span{font-size:18px}\n</style>\n</head>\n<body>\n";
    html << "<h1>Gravelmoor balance report</h1>\n<p>" << runs.size() << " autoplay games of "
         << Number(hours, 2) << " simulated hours each, from fresh data folders.</p>\n";
    html << Legend(runs, variants);
    // On a log axis equal factors take equal heights, so small early amounts stay readable beside
    // large late ones.
    LinePlot moneyPlot(axis, true);
    html << "<h2>Money over time</h2>\n"
         << moneyPlot.Svg("Money over time", "money",
                          SeriesOf(runs, variants, [](const auto& s) { return MoneyValue(s, "money"); }));
    LinePlot tonnagePlot(axis, true);
    html << "<h2>Tonnage over time</h2>\n"
         << tonnagePlot.Svg("Tonnage over time", "tons crushed", SeriesOf(runs, variants, [](const auto& s) {
                                return s.value("crushedKg", 0.0) / 1000.0;
                            }));
    LinePlot levelPlot(axis, false);
    html << "<h2>Level over time</h2>\n"
         << levelPlot.Svg("Level over time", "level",
                          SeriesOf(runs, variants, [](const auto& s) { return s.value("level", 0.0); }));
    LinePlot incomePlot(axis, true);
    html << "<h2>Income per second</h2>\n"
         << incomePlot.Svg(
                "Income per second", "money per second",
                SeriesOf(runs, variants, [](const auto& s) { return s.value("incomePerSecond", 0.0); }));
    html << "<h2>Ore unlock times</h2>\n<p>Bar: earliest to latest seed; dot: median.</p>\n"
         << UnlockPlot(runs, variants, axis);
    html << "<h2>Purchases by machine</h2>\n<p>Mean upgrades bought per game on each panel.</p>\n"
         << PurchasePlot(runs, variants);
    html << "<h2>Runs</h2>\n" << RunsTable(runs) << "</body>\n</html>\n";
    return html.str();
}

std::string BalanceReport::Csv(const std::vector<BalanceRun>& runs) {
    std::ostringstream csv;
    // These 16 names must stay in step with the 16 values streamed below; nothing checks it.
    csv << "variant,seed,simulated_seconds,wall_seconds,level,last_unlocked_ore,crushed_kg,money,money_"
           "earned,"
           "purchases,wheel_purchases,generator_purchases,line_purchases,ores_built,levels_claimed,ore_"
           "unlocks\n";
    for (const auto& run : runs) {
        const auto& s = run.summary;
        const auto stats = s.value("statistics", nlohmann::json::object());
        // The counts per machine come from the last sample but the total from the summary, so a
        // run without samples shows zeros here whatever its total is.
        const auto purchases = run.samples.empty()
                                   ? nlohmann::json::object()
                                   : run.samples.back().value("purchases", nlohmann::json::object());
        std::string unlocks;
        for (const auto& unlock : run.unlocks) {
            // Builds one field such as "A@120 B@300", ore and second in the order of the run's
            // unlocks.
            unlocks += (unlocks.empty() ? "" : " ") + unlock.ore + "@" + std::to_string(unlock.second);
        }
        // Doubles inner quotes and wraps the text, so commas and quotes in a variant's or an ore's
        // name stay inside one field.
        const auto quoted = [](const std::string& text) {
            std::string out = "\"";
            for (char c : text) {
                out += c == '"' ? std::string("\"\"") : std::string(1, c);
            }
            return out + "\"";
        };
        csv << quoted(run.variant) << "," << run.seed << "," << s.value("simulatedSeconds", 0.0) << ","
            << Number(s.value("wallSeconds", 0.0), 2) << "," << s.value("level", 0) << ","
            << quoted(s.value("lastUnlockedOre", std::string())) << ","
            << Number(s.value("crushedKg", 0.0), 3) << "," << s.value("money", std::string("0")) << ","
            << stats.value("moneyEarned", std::string("0")) << "," << s.value("purchases", 0) << ","
            << purchases.value("wheel", 0) << "," << purchases.value("generator", 0) << ","
            << purchases.value("productionLine", 0) << "," << s.value("oresBuilt", 0) << ","
            << s.value("levelsClaimed", 0) << "," << quoted(unlocks) << "\n";
    }
    return csv.str();
}

void BalanceReport::Write(const std::filesystem::path& folder, const std::vector<BalanceRun>& runs,
                          double hours) {
    std::filesystem::create_directories(folder);
    // Both texts are complete before the first file is opened, so an exception while building them
    // leaves the files untouched. The report comes last and is written only once the table has
    // passed its check.
    for (const auto& [name, text] :
         {std::pair{"runs.csv", Csv(runs)}, std::pair{"report.html", Html(runs, hours)}}) {
        std::ofstream out(folder / name, std::ios::trunc);
        out << text;
        if (!out) {
            throw std::runtime_error("cannot write " + (folder / name).string());
        }
    }
}

}  // namespace Stonvik
