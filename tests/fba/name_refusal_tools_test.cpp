// The near misses of name_cases, written by their writer and read by the
// real tool of the target: gcc and g++ for the sketch (-Wall -Wshadow
// -Werror; -Wno-parentheses, as the sums of products mix || and &&
// without parentheses), mcs (-warnaserror), ghdl (analysis and
// elaboration of each VHDL form and grafcet form, in ghdl's default mode
// and in the strict modes --std=93 and --std=08). Some refused names,
// written all the same, are refused by the tool too: what the checks keep
// from being written.
#include <gtest/gtest.h>

#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "fba/FBA.h"
#include "name_cases.h"
#include "support/process.h"

namespace {

using name_cases::target;

// Runs `command` in `dir`; the exit status, with the output in `output`.
int tool(const ktest::scratch_directory& dir, const std::string& command, std::string* output) {
  return ktest::run_shell(dir.path(), command, output);
}

// The ghdl commands that analyse `file` and elaborate `unit` in ghdl's
// default mode (relaxed VHDL-93) and in the strict modes of VHDL-93 and
// VHDL-2008, each in a work library of its own; `options` go to every
// command.
std::string ghdl_in_every_mode(const std::string& file, const std::string& unit,
                               const std::string& options) {
  const char* const modes[] = {"", " --std=93", " --std=08"};
  std::string commands;
  for (int i = 0; i < 3; ++i) {
    const std::string work = "work" + std::to_string(i);
    const std::string flags = std::string(modes[i]) + options + " --workdir=" + work;
    if (!commands.empty()) commands += " && ";
    commands +=
        "mkdir " + work + " && ghdl -a" + flags + " " + file + " && ghdl -e" + flags + " " + unit;
  }
  return commands;
}

// Writes the target's text of `machine` into `dir` and runs its tool;
// returns the tool's exit status (0 when every command succeeds) and its
// output in `output`.
int write_and_check(const FBA& machine, target t, const std::list<std::string>& single,
                    std::string* output) {
  ktest::scratch_directory dir;
  const std::string& m = machine.module_name();
  std::ostringstream text;
  std::ostringstream header;
  switch (t) {
    case target::c:
      machine.c_put(text, header, 1);
      dir.write(m + ".c", text.str());
      dir.write(m + ".h", header.str());
      dir.write("use.c", "#include \"" + m + ".h\"\nint main(void) { return 0; }\n");
      return tool(dir,
                  "gcc -std=c99 -Wall -Wno-parentheses -Wshadow -Werror -c " + m +
                      ".c && gcc -std=c99 -Wall -Werror -c use.c",
                  output);
    case target::csharp:
      machine.CSHARP_put(text, 1);
      dir.write(m + ".cs", text.str());
      return tool(dir, "mcs -nologo -warnaserror -target:library -out:machine.dll " + m + ".cs",
                  output);
    case target::vhdl:
    case target::vhdl_altera:
      machine.VHDL_put(text, t == target::vhdl_altera ? 1 : 0, 1);
      dir.write(m + ".vhd", text.str());
      return tool(dir, ghdl_in_every_mode(m + ".vhd", m, ""), output);
    case target::grafcet_vhdl:
    case target::grafcet_vhdl_std_logic: {
      const bool std_logic = t == target::grafcet_vhdl_std_logic;
      machine.VHDL_grafcet_put(text, std_logic ? 1 : 0, 1);
      dir.write(m + ".vhd", text.str());
      // The std_logic form uses the Synopsys package std_logic_unsigned.
      return tool(dir, ghdl_in_every_mode(m + ".vhd", m, std_logic ? " -fsynopsys" : ""), output);
    }
    case target::sketch: {
      std::list<std::string> handlers = single;
      machine.ino_put_grafcet(text, 1, handlers);
      dir.write("sketch.cpp", text.str());
      return tool(dir, "g++ -std=c++17 -Wall -Wno-parentheses -Wshadow -Werror -c sketch.cpp",
                  output);
    }
    default:
      ADD_FAILURE() << "no tool for " << target_name(t);
      return -1;
  }
}

bool has_tool(target t) {
  return t == target::c || t == target::csharp || t == target::vhdl || t == target::vhdl_altera ||
         t == target::grafcet_vhdl || t == target::grafcet_vhdl_std_logic || t == target::sketch;
}

// The near misses of the targets that a tool reads.
std::vector<name_cases::accepted> tool_cases() {
  std::vector<name_cases::accepted> rows;
  for (const name_cases::accepted& row : name_cases::accepted_cases())
    if (has_tool(row.on)) rows.push_back(row);
  return rows;
}

class NearMissTool : public ::testing::TestWithParam<name_cases::accepted> {};

TEST_P(NearMissTool, IsReadByTheTool) {
  const name_cases::accepted& row = GetParam();
  const auto machine = name_cases::machine_of(row.machine, true);
  ASSERT_NE(nullptr, machine);
  std::string output;
  EXPECT_EQ(0, write_and_check(*machine, row.on, row.machine.single, &output)) << output;
}

INSTANTIATE_TEST_SUITE_P(Writers, NearMissTool, ::testing::ValuesIn(tool_cases()));

// Names that the checks refuse, written all the same: the tool refuses the
// text, or (C) warns that a parameter hides a register. A library's name
// as a VHDL entity is refused in ghdl's strict modes only.
TEST(RefusedNameTool, IsRefusedByTheToolToo) {
  struct row {
    target on;
    name_cases::names machine;
  };
  const row rows[] = {
      {target::c, {"m", {"a"}, {"X0"}}},
      {target::csharp, {"m", {"a"}, {"out"}}},
      {target::csharp, {"m", {"m"}, {}}},
      {target::csharp, {"X0", {"a"}, {}}},
      {target::csharp, {"System", {"a"}, {}}},
      {target::csharp, {"m", {"await"}, {}}},
      {target::csharp, {"m", {"a"}, {"get_P_a"}}},
      {target::vhdl, {"m", {"reset"}, {}}},
      {target::vhdl, {"bus", {"a"}, {"o"}}},
      {target::vhdl, {"m", {"go", "Go"}, {}}},
      {target::vhdl, {"Bit", {"a"}, {"o"}}},
      {target::vhdl, {"m", {"bit"}, {}}},
      {target::vhdl, {"std", {"a"}, {}}},
      {target::vhdl, {"WORK", {"a"}, {}}},
      {target::vhdl_altera, {"std_logic", {"a"}, {}}},
      {target::vhdl_altera, {"m", {"STD_LOGIC"}, {}}},
      {target::vhdl_altera, {"ieee", {"a"}, {}}},
      {target::grafcet_vhdl, {"m", {"clk"}, {}}},
      {target::grafcet_vhdl, {"m", {}, {"bit"}}},
      {target::grafcet_vhdl, {"work", {"a"}, {}}},
      {target::grafcet_vhdl_std_logic, {"m", {"std_logic"}, {}}},
      {target::grafcet_vhdl_std_logic, {"Ieee", {"a"}, {}}},
      {target::sketch, {"m", {"new"}, {}}},
      {target::sketch, {"m", {"loop"}, {}}},
  };
  for (const row& r : rows) {
    const auto machine = name_cases::machine_of(r.machine, false);
    ASSERT_NE(nullptr, machine);
    EXPECT_NE("", name_cases::refusal(*machine, r.on, r.machine.single))
        << target_name(r.on) << " " << r.machine.module;
    std::string output;
    EXPECT_NE(0, write_and_check(*machine, r.on, r.machine.single, &output))
        << target_name(r.on) << " " << r.machine.module << " accepted:\n"
        << output;
  }
}

}  // namespace
