// kelvkb's help as CLI11 prints it: the tool's usage with every command, or one
// command's usage, text and examples, each with the options every command takes and the
// exit codes. Every line fits 80 columns.
#pragma once

#include <CLI/Formatter.hpp>

namespace kelvkb {

class HelpFormatter : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
};

} // namespace kelvkb
