#pragma once

#include "draw/report_value.h"

#include <gtest/gtest.h>

#include <optional>

// A field as the drawer reads it; a text it does not read fails the test.
inline draw::report_value value(const char* text) {
    std::optional<draw::report_value> v = draw::read_report_value(text);
    EXPECT_TRUE(v) << text << " should read as a printed value";
    return v.value_or(draw::report_value{});
}
