/*
 * Plays a batch of headless autoplay games as child processes of this same executable and gathers
 * their output into one report. Run checks the tuning documents, builds one Job per variant and
 * seed, lets RunAll start and poll them, turns each finished job into a BalanceRun with ReadRun
 * and hands the list to BalanceReport. Results come back only through files in the job's folder,
 * whose names Start sets and TimelineLines and ReadRun rely on. One failed game ends the lab
 * without a report.
 */
#include "app/BalanceLab.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/BalanceReport.h"
#include "engine/platform/FileText.h"

extern char** environ;

namespace Stonvik {

namespace {

// One game to play: its variant, seed, folder and, while it runs, its process.
struct Job {
    std::string variant;
    std::optional<std::filesystem::path> tuning;
    std::uint64_t seed = 0;
    std::filesystem::path folder;
    pid_t pid = -1;
    bool done = false;
    // Stays -1 until Reap sets it, so a job that was never reaped reads as failed in ReadRun.
    int exitCode = -1;
};

// Linux keeps this link pointing at the running executable, so the games run the same build
// whatever the working directory or the command name was.
std::filesystem::path ThisProgram() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

// The reason a tuning document cannot be played, or an empty text.
std::string TuningProblem(const std::filesystem::path& file) {
    const auto text = Engine::FileText::Read(file);
    if (!text) {
        return "The tuning document " + file.string() + " cannot be read.";
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of throwing. Only
    // the JSON form is tested here; whether the game took the content shows later, in ReadRun's
    // check of tuningSource.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return "The tuning document " + file.string() + " is not a JSON object.";
    }
    return "";
}

// Variant names key the job folders and the report's grouping, so the two must differ. Comparing
// a/x.json with b/x.json gives "x" and "x (2)"; no tuning against default.json gives "default" and
// "default (2)".
std::string VariantName(const std::optional<std::filesystem::path>& tuning, const std::string& other) {
    std::string name = tuning ? tuning->stem().string() : "default";
    return name == other ? name + " (2)" : name;
}

// Simulated seconds between samples, for about 120 samples a game: one hour gives 3600 / 120 = 30.
// Games under a minute round to 0, which the lower bound of 1 replaces.
int SampleEvery(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / 120.0)));
}

bool Start(Job& job, double seconds) {
    std::filesystem::create_directories(job.folder);
    std::vector<std::string> args = {ThisProgram().string(),
                                     "--headless",
                                     "--autoplay",
                                     "--seconds",
                                     std::to_string(seconds),
                                     "--seed",
                                     std::to_string(job.seed),
                                     "--data-dir",
                                     (job.folder / "data").string(),
                                     "--timeline",
                                     (job.folder / "timeline.jsonl").string(),
                                     "--timeline-every",
                                     std::to_string(SampleEvery(seconds))};
    if (job.tuning) {
        args.push_back("--tuning");
        args.push_back(job.tuning->string());
    }
    // These pointers reach into the strings of args, so args must be complete before this loop and
    // outlive the spawn; the closing null ends the list for posix_spawn.
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child's stdout becomes the summary that ReadRun parses, so any other text printed there
    // would make the run count as failed. Its stderr goes to run.log, which the error messages
    // point to.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (job.folder / "summary.json").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (job.folder / "run.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int failed = posix_spawn(&job.pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0;
}

// Samples written so far to a run's timeline (unlock lines left out): how far the game has come.
int TimelineLines(const Job& job) {
    // A file that does not exist yet yields no lines and counts as 0. Lines are matched as text,
    // not parsed, which keeps the work small as every poll reads the whole file again.
    std::ifstream in(job.folder / "timeline.jsonl");
    int samples = 0;
    for (std::string line; std::getline(in, line);) {
        samples += line.find("\"unlocked\"") == std::string::npos ? 1 : 0;
    }
    return samples;
}

// A finished game counts as its full number of samples and a running one never as more, so the
// share stays within 1. With four one-hour games, perRun is 3600 / 30 + 1 = 121; one finished and
// one at 60 samples make 181 / 484, shown as 37% and 14 of 40 marks.
void DrawProgress(const std::vector<Job>& jobs, double seconds) {
    const int perRun = static_cast<int>(seconds) / SampleEvery(seconds) + 1;
    long done = 0;
    int finished = 0;
    for (const Job& job : jobs) {
        done += job.done ? perRun : std::min(perRun, TimelineLines(job));
        finished += job.done ? 1 : 0;
    }
    const double share = static_cast<double>(done) / (static_cast<double>(perRun) * jobs.size());
    const int width = 40;
    const int filled = static_cast<int>(share * width);
    std::fprintf(stderr, "\r[%s%s] %3d%%  %d/%zu games", std::string(filled, '#').c_str(),
                 std::string(width - filled, ' ').c_str(), static_cast<int>(share * 100), finished,
                 jobs.size());
    std::fflush(stderr);
}

// WNOHANG makes waitpid return 0 at once while the game still runs, which leaves the job
// untouched. A game ended by a signal gets 128 plus the signal's number, as in shells: signal 9
// gives 137.
void Reap(Job& job) {
    int status = 0;
    if (waitpid(job.pid, &status, WNOHANG) == job.pid) {
        job.done = true;
        job.exitCode =
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
}

// Runs every job, `parallel` at a time, drawing the progress bar; false when one could not start.
bool RunAll(std::vector<Job>& jobs, double seconds, int parallel) {
    size_t next = 0;
    int running = 0;
    while (true) {
        while (running < parallel && next < jobs.size()) {
            if (!Start(jobs[next], seconds)) {
                std::fprintf(stderr, "\nCould not start a game process.\n");
                return false;
            }
            ++running;
            ++next;
        }
        for (Job& job : jobs) {
            if (job.pid > 0 && !job.done) {
                Reap(job);
                // The guard above skips finished jobs, so each one frees its slot exactly once and
                // a reaped pid is not waited for again.
                running -= job.done ? 1 : 0;
            }
        }
        DrawProgress(jobs, seconds);
        if (running == 0 && next == jobs.size()) {
            std::fprintf(stderr, "\n");
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

std::optional<BalanceRun> ReadRun(const Job& job, std::string& problem) {
    BalanceRun run;
    run.variant = job.variant;
    run.seed = job.seed;
    const auto summary = Engine::FileText::Read(job.folder / "summary.json");
    run.summary = summary ? nlohmann::json::parse(*summary, nullptr, false) : nlohmann::json();
    if (job.exitCode != 0 || !run.summary.is_object()) {
        problem = "The game with seed " + std::to_string(job.seed) + " (" + job.variant + ") failed; see " +
                  (job.folder / "run.log").string() + ".";
        return std::nullopt;
    }
    // A game can exit with 0 and a good summary yet have played its built-in tuning, which would
    // put wrong numbers under this variant's name.
    if (job.tuning && run.summary.value("tuningSource", std::string()) != "file") {
        problem = "The tuning document " + job.tuning->string() +
                  " could not be applied (the game fell back to its built-in tuning); see " +
                  (job.folder / "data" / "gravelmoor.log").string() + ".";
        return std::nullopt;
    }
    std::ifstream timeline(job.folder / "timeline.jsonl");
    for (std::string line; std::getline(timeline, line);) {
        // Lines that are not JSON objects are skipped; an entry with "unlocked" becomes an unlock,
        // and the others are kept whole as samples.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object()) {
            continue;
        }
        if (entry.contains("unlocked")) {
            run.unlocks.push_back(
                {entry.value("unlocked", std::string()), entry.value("rank", 0), entry.value("t", 0)});
        } else {
            run.samples.push_back(entry);
        }
    }
    return run;
}

}  // namespace

// CLI11 keeps references to the fields of options and fills them while parsing, so this object
// must be built before the app parses and stay in place until then. The app owns the subcommand;
// command only points to it.
BalanceLab::BalanceLab(CLI::App& app) {
    command = app.add_subcommand("balance",
                                 "Play autoplay games from fresh saves in parallel and write a report "
                                 "(report.html with plots, runs.csv)");
    command->add_option("--hours", options.hours, "Simulated hours per game")
        ->check(CLI::Range(0.001, 1000.0));
    command->add_option("--seeds", options.seeds, "Games per tuning (seeds 1 to N)")
        ->check(CLI::Range(1, 1000));
    command->add_option("--tuning", options.tuning, "Tuning document to play instead of the game's own");
    command->add_option("--compare", options.compare, "A second tuning document, played with the same seeds");
    command->add_option("--out", options.out, "Folder for the report, the table and each game's files");
    command->add_option("--jobs", options.jobs, "Games at once (default: one per core)")
        ->check(CLI::Range(0, 1024));
}

std::optional<int> BalanceLab::RunIfChosen() const {
    if (!command->parsed()) {
        return std::nullopt;
    }
    return Run(options);
}

int BalanceLab::Run(const Options& options) {
    // A report left from an earlier lab must not pass for this one if this one fails.
    std::error_code ignored;
    std::filesystem::remove(options.out / "report.html", ignored);
    std::filesystem::remove(options.out / "runs.csv", ignored);
    for (const auto& tuning : {options.tuning, options.compare}) {
        if (tuning) {
            if (const std::string problem = TuningProblem(*tuning); !problem.empty()) {
                std::fprintf(stderr, "%s No report was written.\n", problem.c_str());
                return 1;
            }
        }
    }

    std::vector<Job> jobs;
    const std::string first = VariantName(options.tuning, "");
    const auto addVariant = [&](const std::string& variant,
                                const std::optional<std::filesystem::path>& tuning) {
        for (int seed = 1; seed <= options.seeds; ++seed) {
            Job job;
            job.variant = variant;
            job.tuning = tuning ? std::optional(std::filesystem::absolute(*tuning)) : std::nullopt;
            job.seed = static_cast<std::uint64_t>(seed);
            job.folder = options.out / "runs" / (variant + "-seed" + std::to_string(seed));
            // Start puts the game's data folder below this one, so files left by an earlier lab
            // would keep the game from beginning fresh.
            std::filesystem::remove_all(job.folder, ignored);
            jobs.push_back(std::move(job));
        }
    };
    addVariant(first, options.tuning);
    if (options.compare) {
        addVariant(VariantName(options.compare, first), options.compare);
    }
    // hardware_concurrency may return 0 when the count is unknown. Eight jobs on four cores run
    // four at a time by default; two jobs on sixteen cores run two.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int parallel = std::min(static_cast<int>(jobs.size()), options.jobs > 0 ? options.jobs : cores);
    const double seconds = options.hours * 3600.0;
    std::fprintf(stderr, "Playing %zu games of %.2f simulated hours, %d at a time...\n", jobs.size(),
                 options.hours, parallel);
    if (!RunAll(jobs, seconds, parallel)) {
        return 1;
    }
    std::vector<BalanceRun> runs;
    // Runs keep the order of jobs, first variant before second and seeds ascending, which also
    // fixes the order and colours in the report.
    for (const Job& job : jobs) {
        std::string problem;
        auto run = ReadRun(job, problem);
        if (!run) {
            std::fprintf(stderr, "%s No report was written.\n", problem.c_str());
            return 1;
        }
        runs.push_back(std::move(*run));
    }
    BalanceReport::Write(options.out, runs, options.hours);
    std::printf("Wrote %s and %s\n", (options.out / "report.html").string().c_str(),
                (options.out / "runs.csv").string().c_str());
    return 0;
}

}  // namespace Stonvik
