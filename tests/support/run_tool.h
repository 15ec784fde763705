// Running one of the built tools (the dump tool, the season kit) from a
// test: its arguments passed as they are, no shell between.
#pragma once

#include <string>
#include <vector>

namespace q::test {

struct ToolRun {
  int status = -1;     // the wait status: 0 when the tool exited with 0
  std::string output;  // what it wrote to stdout and stderr, in order
};

// Runs the tool `name` of the build folder with the arguments; its standard
// input is the file `input` when one is named.
ToolRun RunTool(const std::string& name, const std::vector<std::string>& args,
                const std::string& input = "");

}  // namespace q::test
