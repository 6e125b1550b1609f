#pragma once

#include "speeds/excitations.h"

#include <vector>

// A chain checked against each excitation, mode 2 then mode 3: the numbers
// the table and the CSV file both show.
namespace speeds {

struct check_row {
    int mode = 2;
    const excitation* source = nullptr;
    decimal_17 frequency_hz;
    decimal_17 critical_speed_rpm; // an order's only
    decimal_17 margin_percent;
    enum verdict verdict = verdict::clear;
};

std::vector<check_row> check_rows(checked_chain& chain, const std::vector<excitation>& all);

// True when every verdict is clear.
bool all_clear(const std::vector<check_row>& rows);

// The table a person reads: the margin rule above it, then a row for each
// mode and excitation, its numbers in the report's 4-digit field. With
// `chart_keys` (one a row, 0 for none) a first column "chart" gives each
// row's crossing number in the chart.
std::string check_table(const command& c, checked_chain& chain, const std::vector<check_row>& rows,
                        const std::vector<int>& chart_keys = {});

// mode,excitation,value,frequency_Hz,critical_speed_rpm,margin_percent,verdict
std::string check_csv(const std::vector<check_row>& rows);

} // namespace speeds
