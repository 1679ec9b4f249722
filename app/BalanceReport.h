#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceRun.h"

namespace Stonvik {

// The balance lab's outputs: a self-contained HTML page with SVG plots (money, tonnage and level over
// time, income per second, ore unlock times with their spread over seeds, purchases by machine) and a
// CSV file with one row per run.
class BalanceReport {
  public:
    static std::string Html(const std::vector<BalanceRun>& runs, double hours);
    static std::string Csv(const std::vector<BalanceRun>& runs);
    // Writes report.html and runs.csv into `folder`; throws std::runtime_error when it cannot.
    static void Write(const std::filesystem::path& folder, const std::vector<BalanceRun>& runs, double hours);
};

}  // namespace Stonvik
