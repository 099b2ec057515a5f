// The korvane command and the names its targets cannot carry: a refused
// name ends the run with status 1 and one line naming the name, the target
// and why, and no target file is written or replaced; near misses compile
// to every chosen target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/automaton.h"
#include "support/process.h"

namespace {

// Two states over the inputs and outputs: state 0 goes to state 1 under
// the first input (always without one) and emits every output, state 1
// emits every output and goes back.
std::string gal_of(const std::string& module, const std::vector<std::string>& inputs,
                   const std::vector<std::string>& outputs) {
  // The automaton is built in memory and only its text is returned, so each test row writes a
  // fresh m.gal from plain name lists.
  ktest::automaton a;
  a.name = module;
  a.inputs = inputs;
  a.outputs = outputs;
  std::vector<int> all;
  // One index per output: outputs {"X0", "o"} give {0, 1}, and no outputs give an empty list, so
  // nothing is emitted anywhere.
  for (std::size_t k = 0; k < outputs.size(); ++k) all.push_back(static_cast<int>(k));
  // State 0 lists no outputs and state 1 lists all of them, so every output name is used in the
  // machine and not only declared.
  a.state_outputs = {{}, all};
  // With no inputs the guard is the constant "1", which also keeps inputs[0] from being read on an
  // empty list; otherwise only the first input, e.g. "go" of {"go", "Go"}, appears in a guard.
  const std::string guard = inputs.empty() ? "1" : inputs[0];
  a.transitions = {{0, 1, 0, guard, all}, {0, 0, -1, "1", {}}, {1, 0, 0, "1", {}}};
  return ktest::to_gal(a);
}

// The last line of a text, with its end of line.
std::string last_line(const std::string& text) {
  // Searches for the newline before the final character, so a trailing end of line is not taken as
  // the start of the last line: for "note\nmsg\n" (size 9) rfind from index 7 finds index 4. Texts
  // of one character or less skip the search.
  const std::size_t end = text.size() > 1 ? text.rfind('\n', text.size() - 2) : std::string::npos;
  // With no earlier newline the whole text is the last line, so "msg\n" comes back as it is;
  // otherwise the text after that newline, "msg\n" in the example above.
  return end == std::string::npos ? text : text.substr(end + 1);
}

// One case the command must refuse: options follow the input file name, module, inputs and outputs
// build m.gal, and message is the expected last line of standard error without its end of line.
struct refused_row {
  std::vector<std::string> options;
  std::string module;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::string message;
};

TEST(NameRefusal, EndsTheRunBeforeAnyTargetFile) {
  // The messages trace how each target spells a name: in C the output X0 is written after the
  // module name and "_" as m_X0, the register's name, and the -altera rows still say "VHDL".
  const refused_row rows[] = {
      {{"-c"},
       "m",
       {"a"},
       {"X0"},
       "the output \"X0\" cannot be written in C: it is the name of the register m_X0"},
      {{"-c"},
       "1m",
       {"a"},
       {},
       "the automaton name \"1m\" cannot be written in C: 1m_reset_automaton begins with a "
       "digit"},
      {{"-vhdl"},
       "m",
       {"reset"},
       {"o"},
       "the input \"reset\" cannot be written in VHDL: it is the name of the reset port m_reset"},
      {{"-altera"},
       "bus",
       {"a"},
       {"o"},
       "the automaton name \"bus\" cannot be written in VHDL: it is a reserved word of VHDL"},
      {{"-vhdl"},
       "m",
       {"go", "Go"},
       {},
       "the input \"Go\" cannot be written in VHDL: it is the name of the port m_go of the "
       "input \"go\" (VHDL does not tell case apart)"},
      {{"-altera"},
       "m",
       {"a"},
       {"o_"},
       "the output \"o_\" cannot be written in VHDL: m_o_ ends with an underscore"},
      {{"-cs"},
       "m",
       {"a"},
       {"out"},
       "the output \"out\" cannot be written in C#: it is a reserved word of C#"},
      {{"-cs"},
       "m",
       {"a"},
       {"X0"},
       "the output \"X0\" cannot be written in C#: it is the name of the field X0"},
      {{"-cs"},
       "X0",
       {"a"},
       {},
       "the automaton name \"X0\" cannot be written in C#: it is the name of the field X0"},
      // The names that the written file takes from its language's libraries.
      {{"-cs"},
       "System",
       {"a"},
       {"o"},
       "the automaton name \"System\" cannot be written in C#: it is the name of the namespace "
       "System that the file imports"},
      {{"-cs"},
       "m",
       {"await"},
       {},
       "the input \"await\" cannot be written in C#: it is the name of the operator await, which "
       "mcs reads in place of a field of that name"},
      {{"-vhdl"},
       "Bit",
       {"a"},
       {"o"},
       "the automaton name \"Bit\" cannot be written in VHDL: it is the name of the type bit of "
       "the ports and signals (VHDL does not tell case apart)"},
      {{"-vhdl"},
       "m",
       {"bit"},
       {},
       "the input \"bit\" cannot be written in VHDL: it is the name of the type bit of the ports "
       "and signals"},
      {{"-vhdl"},
       "work",
       {"a"},
       {},
       "the automaton name \"work\" cannot be written in VHDL: it is the name of the library "
       "work"},
      {{"-altera"},
       "m",
       {"a", "std_logic"},
       {},
       "the input \"std_logic\" cannot be written in VHDL: it is the name of the type std_logic "
       "of the ports and signals"},
      {{"-vhdl", "-altera"},
       "IEEE",
       {"a"},
       {},
       "the automaton name \"IEEE\" cannot be written in VHDL: it is the name of the library "
       "ieee (VHDL does not tell case apart)"},
      {{"-lustre"},
       "m",
       {"pre"},
       {},
       "the input \"pre\" cannot be written in Lustre: it is a reserved word of Lustre"},
      {{"-lustre"},
       "m",
       {"_a"},
       {},
       "the input \"_a\" cannot be written in Lustre: it begins with an underscore"},
      {{"-esterel"},
       "m",
       {"tick"},
       {},
       "the input \"tick\" cannot be written in Esterel: it is the name of the signal tick that "
       "Esterel declares itself"},
      {{"-esterel"},
       "m",
       {"a"},
       {"emit"},
       "the output \"emit\" cannot be written in Esterel: it is a reserved word of Esterel"},
      {{"-blif"},
       "m",
       {"a"},
       {"a"},
       "the output \"a\" cannot be written in BLIF: it is the name of the input \"a\""},
      // The outputs that the options add are names of the machine too.
      {{"-c", "-backtrack"},
       "m",
       {"a"},
       {"X0pre"},
       "the output \"X0pre\" cannot be written in C: it is the name of the parameter m_X0pre of "
       "the output \"X0pre\""},
      {{"-vhdl", "-awaited"},
       "m",
       {"a"},
       {"tick_trigger"},
       "the output \"tick_trigger\" cannot be written in VHDL: it is the name of the port "
       "m_tick_trigger of the output \"tick_trigger\""},
      // Several targets: the first one in the writing order names it.
      {{"-latex", "-doc", "-le", "-bac", "-sc"},
       "m",
       {"X0"},
       {},
       "the input \"X0\" cannot be written in SC6: it is the name of the register X0"},
  };
  for (const refused_row& row : rows) {
    // Failures are labelled with the row's expected message, so a failing row can be found in the
    // output.
    SCOPED_TRACE(row.message);
    // A new scratch directory per row, so a file left by one row cannot satisfy or spoil the file
    // check of the next.
    ktest::scratch_directory dir;
    // The input is always m.gal whatever the module name, so any target file would be named after
    // the input file, not the module.
    dir.write("m.gal", gal_of(row.module, row.inputs, row.outputs));
    std::vector<std::string> args{"m.gal"};
    // The options follow the file name, in the row's order.
    args.insert(args.end(), row.options.begin(), row.options.end());
    const ktest::result result = ktest::korvane(args, dir.path());
    // Status 1 is the refusal status; the near-miss test expects 0 on success.
    EXPECT_EQ(1, result.status);
    // Only the last line of standard error is compared, so earlier lines the command prints are
    // not checked; the row's message gets the end of line that last_line keeps.
    EXPECT_EQ(row.message + "\n", last_line(result.err));
    // Only the input and the log may remain, so the log is still written on refusal while no file
    // of any chosen target is left behind.
    EXPECT_EQ((std::vector<std::string>{"m.gal", "m.gal.log"}), dir.files());
  }
}

// A target that an earlier option would have written is not replaced when
// a later target refuses a name.
TEST(NameRefusal, LeavesEarlierTargetsAsTheyWere) {
  ktest::scratch_directory dir;
  // The input "reset" collides with the VHDL reset port m_reset, so the run ends at the VHDL
  // target.
  dir.write("m.gal", gal_of("m", {"reset"}, {"o"}));
  // Stale files with known contents stand where -c and -vhdl would write, so a replacement or
  // removal shows up in the listing and content checks below.
  dir.write("m.c", "old code\n");
  dir.write("m.vhd", "old design\n");
  const ktest::result result = ktest::korvane({"m.gal", "-sc", "-c", "-vhdl"}, dir.path());
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(
      "the input \"reset\" cannot be written in VHDL: it is the name of the reset port m_reset\n",
      last_line(result.err));
  // No m.sc appears although -sc comes first in the options, and both old files are still listed.
  EXPECT_EQ((std::vector<std::string>{"m.c", "m.gal", "m.gal.log", "m.vhd"}), dir.files());
  // Both old files keep their contents, so the refusal comes before any target writes.
  EXPECT_EQ("old code\n", ktest::read_file(dir.file("m.c")));
  EXPECT_EQ("old design\n", ktest::read_file(dir.file("m.vhd")));
}

// Like refused_row but with the target files the options should produce, named after the input
// file m.gal rather than the module: static_m yields m.c and m.h.
struct accepted_row {
  std::vector<std::string> options;
  std::string module;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::vector<std::string> files;  // written beside m.gal and m.gal.log
};

// Names close to refused ones compile as before.
TEST(NameRefusal, NearMissesCompile) {
  // Each row joins near misses for the targets it names, e.g. "busy" beside the refused "bus" or
  // "Systems" beside "System"; the last row runs six targets at once.
  const accepted_row rows[] = {
      {{"-c"}, "static_m", {"go", "Go", "reset", "X1"}, {"automaton2", "value"}, {"m.c", "m.h"}},
      {{"-vhdl", "-awaited"}, "busy", {"reset_n", "clk2"}, {"bus1", "X0pre"}, {"m.vhd"}},
      {{"-cs", "-backtrack"}, "m", {"go", "Go", "react", "get"}, {"outp", "Value"}, {"m.cs"}},
      // Names of the libraries where the file does not take them.
      {{"-vhdl"}, "ieee", {"stdx", "std_logic", "std"}, {"bit", "working"}, {"m.vhd"}},
      {{"-altera"}, "Bit", {"bits", "bit", "work"}, {"ieee"}, {"m.vhd"}},
      {{"-cs"}, "Systems", {"awaits", "System"}, {"Await"}, {"m.cs"}},
      {{"-lustre", "-esterel"}, "m", {"go", "Go", "pres"}, {"ticks", "S"}, {"m.lus", "m.strl"}},
      {{"-sc", "-bac", "-blif", "-le", "-doc", "-latex"},
       "m",
       {"wire", "nota"},
       {"x0"},
       {"m.ba", "m.blif", "m.doc", "m.le", "m.sc", "m.tex"}},
  };
  for (const accepted_row& row : rows) {
    SCOPED_TRACE(row.options.front());
    ktest::scratch_directory dir;
    dir.write("m.gal", gal_of(row.module, row.inputs, row.outputs));
    std::vector<std::string> args{"m.gal"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    const ktest::result result = ktest::korvane(args, dir.path());
    // On failure the command's standard error is printed, which holds the refusal line if a name
    // was refused.
    EXPECT_EQ(0, result.status) << result.err;
    // The input and log are added and the list sorted, since the directory listing is compared in
    // sorted order: m.gal and m.gal.log fall between m.doc and m.le in the last row.
    std::vector<std::string> expected = row.files;
    expected.push_back("m.gal");
    expected.push_back("m.gal.log");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, dir.files());
  }
}

}  // namespace
