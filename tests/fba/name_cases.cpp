/*
 * Holds the data for FBA's per-target name refusal checks: refused_cases pairs each target with a
 * machine's names and the exact message that target must give, and accepted_cases lists near-miss
 * names it must let through. A case's names flow through automaton_of, which builds a two-state
 * automaton, into machine_of, which turns it into an FBA, optionally with every guard made
 * constant; refusal then calls the target's own refusal method on that FBA, and its text can be
 * set against the case. Both tables are function-local statics built on first use. The PrintTo
 * overloads and target_name give each case a readable label in Googletest output.
 */
#include "name_cases.h"

namespace name_cases {

// Maps each target to the label PrintTo shows for a case; these labels are not the wording of the
// refusal messages, which say "the documentation" or "the scenario file" where the label is
// shorter.
const char* target_name(target t) {
  switch (t) {
    case target::sc:
      return "SC6";
    case target::bac:
      return "BAC";
    case target::esterel:
      return "Esterel";
    case target::lustre:
      return "Lustre";
    case target::blif:
      return "BLIF";
    case target::le:
      return "Light Esterel";
    case target::c:
      return "C";
    case target::vhdl:
      return "VHDL";
    case target::vhdl_altera:
      // The Altera form gets a label of its own here, although its refusal messages say only
      // "VHDL".
      return "Altera VHDL";
    case target::doc:
      return "documentation";
    case target::latex:
      return "LaTeX";
    case target::csharp:
      return "C#";
    case target::extended_blif:
      return "extended BLIF";
    case target::grafcet_vhdl:
      return "grafcet VHDL";
    case target::grafcet_vhdl_std_logic:
      // Both grafcet forms are worded "grafcet VHDL" in the messages; only this label tells the
      // std_logic form apart.
      return "grafcet VHDL (std_logic)";
    case target::sketch:
      return "sketch";
    case target::scenario:
      return "scenario";
  }
  // Reached only for a value outside the named enumerators, since every case above returns.
  return "?";
}

namespace {

void print_names(const names& n, std::ostream* os) {
  *os << "automaton " << n.module << ", inputs";
  for (const std::string& in : n.inputs) *os << " " << in;
  *os << ", outputs";
  for (const std::string& out : n.outputs) *os << " " << out;
}

}  // namespace

// Googletest finds this overload by argument-dependent lookup and prints a refused case with it,
// e.g. "C: automaton m, inputs a, outputs X0"; the expected message is not printed.
void PrintTo(const refused& r, std::ostream* os) {
  *os << target_name(r.on) << ": ";
  print_names(r.machine, os);
}

// The same label for an accepted case, which carries no message.
void PrintTo(const accepted& a, std::ostream* os) {
  *os << target_name(a.on) << ": ";
  print_names(a.machine, os);
}

// Per target: a reserved word, names the writer makes up itself, a pair
// that the language does not tell apart, a character or shape the language
// does not allow.
const std::vector<refused>& refused_cases() {
  // Built once on the first call and returned by reference, so the vector lives until the program
  // ends. Each row is a target, a machine's names and the exact message expected; the sketch rows
  // add a fourth list of names. The messages trace how each target spells a name: C joins the
  // module "static", "_" and the input "assert" into the reserved static_assert, and VHDL, blind
  // to case, writes "Go" as m_Go, the same port as m_go of "go".
  static const std::vector<refused> cases = {
      // C: every identifier begins with the automaton name and "_".
      {target::c,
       {"static", {"assert"}, {"o"}},
       "the input \"assert\" cannot be written in C: static_assert is a reserved word of C"},
      {target::c,
       {"m", {"a"}, {"X0"}},
       "the output \"X0\" cannot be written in C: it is the name of the register m_X0"},
      {target::c,
       {"m", {"X0next"}, {"o"}},
       "the input \"X0next\" cannot be written in C: it is the name of the next-state "
       "variable m_X0next"},
      {target::c,
       {"m", {"automaton"}, {}},
       "the input \"automaton\" cannot be written in C: it is the name of the function "
       "m_automaton"},
      {target::c,
       {"m", {"a"}, {"a"}},
       "the output \"a\" cannot be written in C: it is the name of the parameter m_a of the "
       "input \"a\""},
      {target::c,
       {"_m", {"a"}, {"o"}},
       "the automaton name \"_m\" cannot be written in C: _m_reset_automaton begins with an "
       "underscore, which C reserves for its compiler"},
      {target::c,
       {"m", {"a-b"}, {}},
       "the input \"a-b\" cannot be written in C: m_a-b holds the character '-'"},

      // C#: one class; every member shares its scope.
      {target::csharp,
       {"m", {"a"}, {"out"}},
       "the output \"out\" cannot be written in C#: it is a reserved word of C#"},
      {target::csharp,
       {"m", {"React"}, {}},
       "the input \"React\" cannot be written in C#: it is the name of the method React"},
      {target::csharp,
       {"m", {"a"}, {"value"}},
       "the output \"value\" cannot be written in C#: it is the name of the implicit parameter "
       "value of the property setters"},
      {target::csharp,
       {"m", {"X0"}, {}},
       "the input \"X0\" cannot be written in C#: it is the name of the field X0"},
      {target::csharp,
       {"m", {"a", "P_a"}, {}},
       "the input \"P_a\" cannot be written in C#: it is the name of the property P_a of the "
       "input \"a\""},
      {target::csharp,
       {"m", {"m"}, {}},
       "the input \"m\" cannot be written in C#: it is the name of the class m"},
      {target::csharp,
       {"m", {"a"}, {"ToString"}},
       "the output \"ToString\" cannot be written in C#: it is the name of the method ToString "
       "that every class inherits"},
      {target::csharp,
       {"1m", {"a"}, {}},
       "the automaton name \"1m\" cannot be written in C#: it begins with a digit"},
      {target::csharp,
       {"X0", {"a"}, {}},
       "the automaton name \"X0\" cannot be written in C#: it is the name of the field X0"},
      // C#: what the file takes from its library and what mcs reads apart.
      {target::csharp,
       {"System", {"a"}, {}},
       "the automaton name \"System\" cannot be written in C#: it is the name of the namespace "
       "System that the file imports"},
      {target::csharp,
       {"m", {"a"}, {"await"}},
       "the output \"await\" cannot be written in C#: it is the name of the operator await, "
       "which mcs reads in place of a field of that name"},
      {target::csharp,
       {"m", {"a"}, {"get_P_a"}},
       "the output \"get_P_a\" cannot be written in C#: it is the name of the accessor get_P_a "
       "of the property P_a of the input \"a\""},
      {target::csharp,
       {"m", {"set_GS_o"}, {"o"}},
       "the output \"o\" cannot be written in C#: it is the name of the field set_GS_o of the "
       "input \"set_GS_o\""},

      // VHDL: without regard to case; ports after the automaton name and
      // "_", each input also a signal of its own name and its "next" twin.
      {target::vhdl,
       {"bus", {"a"}, {"o"}},
       "the automaton name \"bus\" cannot be written in VHDL: it is a reserved word of VHDL"},
      {target::vhdl,
       {"m", {"Next"}, {}},
       "the input \"Next\" cannot be written in VHDL: it is a reserved word of VHDL"},
      {target::vhdl,
       {"m", {"reset"}, {}},
       "the input \"reset\" cannot be written in VHDL: it is the name of the reset port m_reset"},
      {target::vhdl,
       {"m", {}, {"clk"}},
       "the output \"clk\" cannot be written in VHDL: it is the name of the clock port m_clk"},
      {target::vhdl,
       {"m", {"x0"}, {}},
       "the input \"x0\" cannot be written in VHDL: it is the name of the register X0 (VHDL "
       "does not tell case apart)"},
      {target::vhdl,
       {"m", {"go", "Go"}, {}},
       "the input \"Go\" cannot be written in VHDL: it is the name of the port m_go of the "
       "input \"go\" (VHDL does not tell case apart)"},
      {target::vhdl,
       {"m", {"go", "gonext"}, {}},
       "the input \"gonext\" cannot be written in VHDL: it is the name of the signal gonext of "
       "the input \"go\""},
      {target::vhdl,
       {"m", {"a"}, {"a"}},
       "the output \"a\" cannot be written in VHDL: it is the name of the port m_a of the input "
       "\"a\""},
      {target::vhdl,
       {"m", {}, {"o_"}},
       "the output \"o_\" cannot be written in VHDL: m_o_ ends with an underscore"},
      {target::vhdl,
       {"m", {"a__b"}, {}},
       "the input \"a__b\" cannot be written in VHDL: m_a__b holds two underscores in a row"},
      {target::vhdl,
       {"1m", {"a"}, {}},
       "the automaton name \"1m\" cannot be written in VHDL: it begins with a digit"},

      // VHDL: the type of the ports and signals, wherever a name is written
      // bare; the libraries, as the entity's name.
      {target::vhdl,
       {"bit", {"a"}, {"o"}},
       "the automaton name \"bit\" cannot be written in VHDL: it is the name of the type bit "
       "of the ports and signals"},
      {target::vhdl,
       {"m", {"BIT"}, {}},
       "the input \"BIT\" cannot be written in VHDL: it is the name of the type bit of the "
       "ports and signals (VHDL does not tell case apart)"},
      {target::vhdl,
       {"Std", {"a"}, {}},
       "the automaton name \"Std\" cannot be written in VHDL: it is the name of the library std "
       "(VHDL does not tell case apart)"},
      {target::vhdl,
       {"work", {"a"}, {}},
       "the automaton name \"work\" cannot be written in VHDL: it is the name of the library "
       "work"},
      {target::vhdl_altera,
       {"std_logic", {"a"}, {"o"}},
       "the automaton name \"std_logic\" cannot be written in VHDL: it is the name of the type "
       "std_logic of the ports and signals"},
      {target::vhdl_altera,
       {"m", {"Std_Logic"}, {}},
       "the input \"Std_Logic\" cannot be written in VHDL: it is the name of the type std_logic "
       "of the ports and signals (VHDL does not tell case apart)"},
      {target::vhdl_altera,
       {"IEEE", {"a"}, {}},
       "the automaton name \"IEEE\" cannot be written in VHDL: it is the name of the library "
       "ieee (VHDL does not tell case apart)"},
      {target::vhdl_altera,
       {"std", {"a"}, {}},
       "the automaton name \"std\" cannot be written in VHDL: it is the name of the library std"},
      {target::vhdl_altera,
       {"m", {"reset"}, {}},
       "the input \"reset\" cannot be written in VHDL: it is the name of the reset port m_reset"},

      // Grafcet VHDL: bare ports, "reset" and "clk".
      {target::grafcet_vhdl,
       {"m", {"reset"}, {}},
       "the input \"reset\" cannot be written in grafcet VHDL: it is the name of the reset port "
       "reset"},
      {target::grafcet_vhdl,
       {"m", {}, {"CLK"}},
       "the output \"CLK\" cannot be written in grafcet VHDL: it is the name of the clock port "
       "clk (VHDL does not tell case apart)"},
      {target::grafcet_vhdl,
       {"m", {"in"}, {}},
       "the input \"in\" cannot be written in grafcet VHDL: it is a reserved word of VHDL"},
      {target::grafcet_vhdl,
       {"m", {"a"}, {"A"}},
       "the output \"A\" cannot be written in grafcet VHDL: it is the name of the port a of the "
       "input \"a\" (VHDL does not tell case apart)"},
      {target::grafcet_vhdl,
       {"m", {"X0next"}, {}},
       "the input \"X0next\" cannot be written in grafcet VHDL: it is the name of the "
       "next-state signal X0next"},
      {target::grafcet_vhdl,
       {"m", {"_a"}, {}},
       "the input \"_a\" cannot be written in grafcet VHDL: it begins with an underscore"},
      {target::grafcet_vhdl,
       {"m", {}, {"bit"}},
       "the output \"bit\" cannot be written in grafcet VHDL: it is the name of the type bit of "
       "the ports and signals"},
      {target::grafcet_vhdl,
       {"WORK", {"a"}, {}},
       "the automaton name \"WORK\" cannot be written in grafcet VHDL: it is the name of the "
       "library work (VHDL does not tell case apart)"},
      {target::grafcet_vhdl_std_logic,
       {"m", {}, {"std_logic"}},
       "the output \"std_logic\" cannot be written in grafcet VHDL: it is the name of the type "
       "std_logic of the ports and signals"},
      {target::grafcet_vhdl_std_logic,
       {"ieee", {"a"}, {}},
       "the automaton name \"ieee\" cannot be written in grafcet VHDL: it is the name of the "
       "library ieee"},

      // The sketch: C++, one global scope, the machine's bare names as
      // functions and the variables after the automaton name and "_".
      {target::sketch,
       {"m", {"new"}, {}},
       "the input \"new\" cannot be written in the sketch: it is a reserved word of C++"},
      {target::sketch,
       {"m", {}, {"xor"}, {"xor"}},
       "the output \"xor\" cannot be written in the sketch: it is a reserved word of C++"},
      {target::sketch,
       {"m", {"loop"}, {}},
       "the input \"loop\" cannot be written in the sketch: it is the name of the function loop"},
      {target::sketch,
       {"m", {}, {"main"}, {"main"}},
       "the output \"main\" cannot be written in the sketch: it is the name of the function "
       "main"},
      {target::sketch,
       {"m", {"unix"}, {}},
       "the input \"unix\" cannot be written in the sketch: it is the name of the macro unix "
       "that the GNU compilers predefine"},
      {target::sketch,
       {"m", {"o_true"}, {"o"}},
       "the output \"o\" cannot be written in the sketch: it is the name of the reader function "
       "o_true of the input \"o_true\""},
      {target::sketch,
       {"m", {"a", "m_a"}, {}},
       "the input \"m_a\" cannot be written in the sketch: it is the name of the variable m_a of "
       "the input \"a\""},
      {target::sketch,
       {"m", {"X0"}, {}},
       "the input \"X0\" cannot be written in the sketch: it is the name of the variable m_X0"},
      {target::sketch,
       {"m", {"a__b"}, {}},
       "the input \"a__b\" cannot be written in the sketch: m_a__b holds two underscores in a "
       "row, which C++ reserves for its compiler"},
      {target::sketch,
       {"a_", {"a"}, {}},
       "the automaton name \"a_\" cannot be written in the sketch: a__ holds two underscores in "
       "a row, which C++ reserves for its compiler"},

      // Lustre: one node.
      {target::lustre,
       {"m", {"pre"}, {}},
       "the input \"pre\" cannot be written in Lustre: it is a reserved word of Lustre"},
      {target::lustre,
       {"node", {"a"}, {}},
       "the automaton name \"node\" cannot be written in Lustre: it is a reserved word of "
       "Lustre"},
      {target::lustre,
       {"m", {}, {"X0next"}},
       "the output \"X0next\" cannot be written in Lustre: it is the name of the next-state "
       "variable X0next"},
      {target::lustre,
       {"m", {"a"}, {"a"}},
       "the output \"a\" cannot be written in Lustre: it is the name of the input \"a\""},
      {target::lustre,
       {"m", {"_a"}, {}},
       "the input \"_a\" cannot be written in Lustre: it begins with an underscore"},

      // Esterel: one module of signals.
      {target::esterel,
       {"m", {}, {"emit"}},
       "the output \"emit\" cannot be written in Esterel: it is a reserved word of Esterel"},
      {target::esterel,
       {"m", {"tick"}, {}},
       "the input \"tick\" cannot be written in Esterel: it is the name of the signal tick that "
       "Esterel declares itself"},
      {target::esterel,
       {"my_pre", {"a"}, {}},
       "the automaton name \"my_pre\" cannot be written in Esterel: it is the name of the module "
       "my_pre that holds each register"},
      {target::esterel,
       {"m", {"X0"}, {}},
       "the input \"X0\" cannot be written in Esterel: it is the name of the register X0"},
      {target::esterel,
       {"m", {"1a"}, {}},
       "the input \"1a\" cannot be written in Esterel: it begins with a digit"},

      // The netlists, the equation files and the documentation.
      {target::blif,
       {"m", {"a"}, {"a"}},
       "the output \"a\" cannot be written in BLIF: it is the name of the input \"a\""},
      {target::blif,
       {"m", {"X0"}, {}},
       "the input \"X0\" cannot be written in BLIF: it is the name of the register X0"},
      {target::blif,
       {"m", {"a#b"}, {}},
       "the input \"a#b\" cannot be written in BLIF: it holds the character '#'"},
      {target::extended_blif,
       {"m", {}, {"X0next"}},
       "the output \"X0next\" cannot be written in extended BLIF: it is the name of the "
       "next-state variable X0next"},
      {target::sc,
       {"m", {"wire3"}, {}},
       "the input \"wire3\" cannot be written in SC6: it is the name of a decision node's net"},
      {target::sc,
       {"m", {"go", "go"}, {}},
       "the input \"go\" cannot be written in SC6: it is the name of the input \"go\""},
      {target::bac,
       {"m", {"not"}, {}},
       "the input \"not\" cannot be written in BAC: it is a reserved word of BAC"},
      {target::bac,
       {"m", {}, {"X0next"}},
       "the output \"X0next\" cannot be written in BAC: it is the name of the next-state "
       "variable X0next"},
      {target::le,
       {"m", {}, {"Register"}},
       "the output \"Register\" cannot be written in Light Esterel: it is a reserved word of "
       "Light Esterel"},
      {target::doc,
       {"m", {"X0"}, {}},
       "the input \"X0\" cannot be written in the documentation: it is the name of the register "
       "X0"},
      {target::latex,
       {"m", {"a$b"}, {}},
       "the input \"a$b\" cannot be written in LaTeX: it holds the character '$'"},
      {target::latex,
       {"m", {}, {"X0"}},
       "the output \"X0\" cannot be written in LaTeX: it is the name of the register X0"},
      {target::scenario,
       {"m", {"X0"}, {}},
       "the input \"X0\" cannot be written in the scenario file: it is the name of the register "
       "X0"},
      {target::scenario,
       {"m", {"a b"}, {}},
       "the input \"a b\" cannot be written in the scenario file: it holds a blank"},
  };
  return cases;
}

// Near misses: each close to a refused name, each accepted.
const std::vector<accepted>& accepted_cases() {
  // Built once like refused_cases. Rows set names one step away from refused ones of the same
  // target, e.g. C accepts "Xnext" and "X0in" beside the refused "X0next", and VHDL accepts
  // "reset_n" beside "reset"; several targets have more than one row.
  static const std::vector<accepted> cases = {
      {target::c,
       {"static_m",
        {"go", "Go", "reset", "clk", "X0in", "Xnext", "X1"},
        {"automaton2", "o", "value"}}},
      {target::csharp,
       {"m", {"go", "Go", "react", "Value", "get", "set", "var", "P_"}, {"outp", "X0pre"}}},
      // A member may bear the namespace's name, the class the operator's.
      {target::csharp, {"Systems", {"awaits", "Await", "System", "system"}, {"async", "get_P"}}},
      {target::csharp, {"await", {"a"}, {"o"}}},
      {target::vhdl, {"busy", {"reset_n", "clk2", "bus1", "next_a", "X0in"}, {"done", "Go_out"}}},
      {target::vhdl_altera,
       {"busy", {"reset_n", "clk2", "bus1", "next_a", "X0in"}, {"done", "Go_out"}}},
      // The type of the other form; the libraries as ports and signals; an
      // output written only after the automaton name.
      {target::vhdl, {"bits", {"stdx", "working", "std", "work", "ieee"}, {"bit", "std_logic"}}},
      {target::vhdl, {"ieee", {"a"}, {"o"}}},
      {target::vhdl_altera, {"Bit", {"stdx", "working", "bit", "std", "ieee"}, {"std_logic"}}},
      {target::grafcet_vhdl, {"m", {"reset_n", "clock", "a"}, {"b", "X0out"}}},
      {target::grafcet_vhdl_std_logic, {"m", {"reset_n", "clock", "a"}, {"b", "X0out"}}},
      {target::grafcet_vhdl, {"ieee", {"std_logic", "std"}, {"bits", "work"}}},
      {target::grafcet_vhdl_std_logic, {"bit", {"std", "work"}, {"Bit", "ieee"}}},
      {target::sketch, {"m", {"news", "Loop", "go", "Go"}, {"o", "setup2"}, {"o"}}},
      {target::lustre, {"m", {"go", "Go", "pres"}, {"nodes", "X1"}}},
      {target::esterel, {"m", {"S", "preS", "ticks"}, {"emitted", "Go"}}},
      {target::blif, {"m", {"go", "Go", "X1"}, {"X0nxt"}}},
      {target::extended_blif, {"m", {"go", "Go"}, {"X0_next"}}},
      {target::sc, {"m", {"wire", "wireA"}, {"wire3b"}}},
      {target::bac, {"m", {"nota", "Not"}, {"state0"}}},
      {target::le, {"m", {"register", "Ends"}, {"o"}}},
      {target::doc, {"m", {"go", "Go"}, {"x0"}}},
      {target::latex, {"m", {"a_b", "Go"}, {"x0"}}},
      {target::scenario, {"m", {"go", "Go"}, {"x0"}}},
  };
  return cases;
}

// Builds the same two-state machine as gal_of in the driver tests, but returns the automaton
// itself and names state 0 as the initial state; only the module, inputs and outputs are read from
// the names.
ktest::automaton automaton_of(const names& n) {
  ktest::automaton a;
  a.name = n.module;
  a.inputs = n.inputs;
  a.outputs = n.outputs;
  std::vector<int> all;
  // One index per output, {0, 1, 2} for three outputs, used both as state 1's outputs and as the
  // outputs of the first transition.
  for (std::size_t k = 0; k < n.outputs.size(); ++k) all.push_back(static_cast<int>(k));
  a.state_outputs = {{}, all};
  a.initial = 0;
  // The first input guards the step from state 0; with no inputs the constant "1" is used, which
  // also keeps inputs[0] from being read on an empty list.
  const std::string guard = n.inputs.empty() ? "1" : n.inputs[0];
  // The guarded transition must stay at index 0, because machine_of replaces the guard at that
  // index.
  a.transitions = {{0, 1, 0, guard, all}, {0, 0, -1, "1", {}}, {1, 0, 0, "1", {}}};
  return a;
}

// Converts the names to an FBA owned by the caller; with guards false no input name appears in any
// guard.
std::unique_ptr<FBA> machine_of(const names& n, bool guards) {
  ktest::automaton a = automaton_of(n);
  // Only transitions[0] carries an input name, so setting its guard to "1" makes all three guards
  // constant while the inputs stay declared.
  if (!guards) a.transitions[0].guard = "1";
  return ktest::to_machine(a);
}

// Dispatches to the FBA's refusal method for the target and returns its text unchanged; the two
// VHDL forms share one method, as do the two grafcet forms, told apart by a 0 or 1 argument.
std::string refusal(const FBA& machine, target t, const std::list<std::string>& single) {
  switch (t) {
    case target::sc:
      return machine.SC_name_refusal();
    case target::bac:
      return machine.BAC_name_refusal();
    case target::esterel:
      return machine.ESTEREL_name_refusal();
    case target::lustre:
      return machine.LUSTRE_name_refusal();
    case target::blif:
      return machine.BLIF_name_refusal();
    case target::le:
      return machine.LE_name_refusal();
    case target::c:
      return machine.c_name_refusal();
    case target::vhdl:
      // Argument 0 selects the plain form and 1 the Altera form; the tables expect both to word
      // their messages as VHDL.
      return machine.VHDL_name_refusal(0);
    case target::vhdl_altera:
      return machine.VHDL_name_refusal(1);
    case target::doc:
      return machine.DOC_name_refusal();
    case target::latex:
      return machine.LATEX_name_refusal();
    case target::csharp:
      return machine.CSHARP_name_refusal();
    case target::extended_blif:
      // Extended BLIF is checked by FBA_name_refusal, not by BLIF_name_refusal.
      return machine.FBA_name_refusal();
    case target::grafcet_vhdl:
      return machine.VHDL_grafcet_name_refusal(0);
    case target::grafcet_vhdl_std_logic:
      return machine.VHDL_grafcet_name_refusal(1);
    case target::sketch:
      // Only the sketch reads single; every other target ignores it.
      return machine.ino_name_refusal(single);
    case target::scenario:
      return machine.SCENARIO_name_refusal();
  }
  // Reached only for a value outside the named enumerators, as in target_name.
  return "?";
}

}  // namespace name_cases
