/*
 * Builds two roff manual pages and one bash completion script as strings, each taken from the
 * command-line table that descrivi_riga_comandi returns. Small helpers escape text for roff, set
 * option names in bold and their values in italics, and write synopsis and option entries. A
 * constant table of exit statuses is filtered per program. Each of the three public functions
 * reads the table afresh and appends its pieces in page order, so nothing is shared between calls
 * except the constant tables.
 */
#include "aiuti.h"

#include <string_view>
#include <vector>

#include "driver/stato_uscita.h"
#include "riga_comandi.h"
#include "sources/scenario_portato.h"

namespace {

// Text set in roff: a backslash written as one, a line that would open a
// request kept as text.
std::string roff(std::string_view testo) {
  std::string r;
  // Starts true, so the very first character is checked as if it opened a line.
  bool inizio_riga = true;
  for (const char c : testo) {
    // The zero-width escape goes before the character, so roff prints a leading '.' or '\''
    // instead of reading it as a request.
    if (inizio_riga && (c == '.' || c == '\'')) r += "\\&";
    if (c == '\\') {
      // A lone backslash would start an escape in roff; "\e" prints the escape character itself.
      r += "\\e";
    } else {
      r += c;
    }
    // Worked case: "a\n.b" becomes "a\n\&.b"; only the character right after a newline counts as a
    // line start.
    inizio_riga = c == '\n';
  }
  return r;
}

// An option's name or a command in roff: its hyphens are minus signs, so
// that it can be copied and searched for.
std::string comando(std::string_view testo) {
  std::string r;
  // The input goes through roff first. roff only adds "\&" and "\e" and no hyphens, so every '-'
  // seen here came from the input. For example, "--name" becomes "\-\-name".
  for (const char c : roff(testo)) {
    if (c == '-') {
      r += "\\-";
    } else {
      r += c;
    }
  }
  return r;
}

// "-o, --output TEXT" in bold, its value in italics.
std::string nomi_opzione(const opzione_descritta& o) {
  // A positional argument shows only its first name, in italics.
  if (o.posizionale) return "\\fI" + comando(o.nomi.front()) + "\\fR";
  std::string r;
  // Every name is bold and joined with ", ". The value is written once, after all the names.
  for (const std::string& n : o.nomi) r += (r.empty() ? "" : ", ") + ("\\fB" + comando(n) + "\\fR");
  if (!o.valore.empty()) r += " \\fI" + comando(o.valore) + "\\fR";
  return r;
}

bool e_aiuto(const opzione_descritta& o) {
  // True when any of the option's names is exactly "--help".
  for (const std::string& n : o.nomi) {
    if (n == "--help") return true;
  }
  return false;
}

// "scenario plot DIR [--name TEXT] ...": the help option left out.
std::string sinossi(const sottocomando_descritto& s) {
  std::string r = ".B scenario " + s.nome + "\n";
  for (const opzione_descritta& o : s.opzioni) {
    if (e_aiuto(o)) continue;
    // A named option shows only its last name in the synopsis, while the OPTIONS entry shows all
    // of them.
    std::string parola = o.posizionale ? "\\fI" + comando(o.nomi.front()) + "\\fR"
                                       : "\\fB" + comando(o.nomi.back()) + "\\fR";
    if (!o.posizionale && !o.valore.empty()) parola += " \\fI" + comando(o.valore) + "\\fR";
    // Worked case: an optional "--name" with value "TEXT" gives "[\fB\-\-name\fR \fITEXT\fR]". A
    // required option has no brackets.
    r += o.richiesta ? parola + "\n" : "[" + parola + "]\n";
  }
  return r;
}

std::string voci_opzioni(const std::vector<opzione_descritta>& opzioni) {
  std::string r;
  for (const opzione_descritta& o : opzioni) {
    // The help option is not skipped here, unlike in sinossi. Each option becomes one .TP tagged
    // paragraph.
    r += ".TP\n" + nomi_opzione(o) + "\n" + roff(o.aiuto);
    // The default is added inside the same paragraph, and only when one is given.
    if (!o.predefinito.empty()) r += " (default: " + roff(o.predefinito) + ")";
    r += "\n";
  }
  return r;
}

// How a run ends, for the programs that can end so.
struct stato_descritto {
  int stato;
  // Whether the status is listed on the compattatore page.
  bool programma;  // compattatore
  // Whether the status is listed on the scenario page.
  bool strumento;  // scenario
  std::string_view significato;
};

// The row order is the order in which the statuses appear on both pages.
const stato_descritto stati[] = {
    {uscita_riuscita, true, true, "The run completed with no fault recorded."},
    {uscita_file_non_scritto, true, true,
     "A file could not be read, written or deleted (the message names it), or standard output "
     "or standard error could not be written."},
    {uscita_uso, false, true, "The command line was wrong: the usage is printed."},
    {uscita_errore_box, true, true,
     "The error box was shown (\" Errore n. 1250\" or \" Errore n. 1251\")."},
    {uscita_guasto_registrato, true, true,
     "The compiler or the completion pass recorded a fault (code, position and meaning on "
     "standard error): compattatore writes the binary files all the same, scenario compile "
     "only with --write-on-fault."},
    {uscita_griglia_assente, true, true, "No route length was read: no binary file written."},
    {uscita_non_esatta, false, true,
     "decompile only: the texts were written, but compiling them does not give back the same "
     "files, or records a fault (the warning on standard error says where)."},
};

std::string stati_uscita(bool programma) {
  std::string r = ".SH EXIT STATUS\n";
  for (const stato_descritto& s : stati) {
    // The flag picks one column. For example, uscita_uso has programma false, so it appears only
    // on the scenario page.
    if (programma ? !s.programma : !s.strumento) continue;
    r += ".TP\n.B " + std::to_string(s.stato) + "\n" + roff(s.significato) + "\n";
  }
  return r;
}

// Lines opening with .\" are roff comments, so the header is not shown by the reader.
const char* const intestazione =
    ".\\\" Written from the table of subcommands of tools/riga_comandi.cpp by tools/aiuti.cpp;\n"
    ".\\\" a test fails when this page and the table disagree, and tells how to write it again.\n";

}  // namespace

std::string manuale_scenario() {
  const riga_comandi_descritta d = descrivi_riga_comandi();
  std::string r = intestazione;
  r += ".TH SCENARIO 1 \"\" \"compattatore\" \"User Commands\"\n";
  r += ".SH NAME\nscenario \\- compile, check, decompile and show train-driving scenarios\n";
  r += ".SH SYNOPSIS\n";
  // A .br after each subcommand's synopsis puts the next one on a new line.
  for (const sottocomando_descritto& s : d.sottocomandi) r += sinossi(s) + ".br\n";
  // The bare help and version form comes after every subcommand.
  r += ".B scenario\n.RB [ \\-\\-help | \\-\\-version ]\n";
  r += ".SH DESCRIPTION\n" + roff(d.descrizione) + "\n.PP\n";
  r += "A scenario is two texts in one directory: the line text \\fINAME\\fR_linea.txt and the "
       "service text \\fINAME\\fR_\\fITRAIN\\fR\\-.txt. They compile into three binary files "
       "beside them: \\fINAME\\fR_\\fITRAIN\\fR.sim (the table), \\fINAME\\fR_\\fITRAIN\\fR.dat "
       "(the cells) and \\fINAME\\fR_linea.dat (the route plan). \\-\\-name and \\-\\-train choose "
       "\\fINAME\\fR and \\fITRAIN\\fR; by default they are the carried scenario's, " +
       std::string(scenario_portato) + " and " + treno_portato + ".\n";
  r += ".SH OPTIONS\n" + voci_opzioni(d.opzioni);
  r += ".SH SUBCOMMANDS\n";
  for (const sottocomando_descritto& s : d.sottocomandi) {
    // The help text gets a closing period here because it is stored without one.
    r += ".SS " + s.nome + "\n" + roff(s.aiuto) + ".\n" + voci_opzioni(s.opzioni);
    // The example sits between .nf and .fi, so roff does not refill it. Its hyphens are escaped,
    // so the line can be copied.
    r += ".PP\nExample:\n.PP\n.RS\n.nf\n" + comando(s.esempio) + "\n.fi\n.RE\n";
  }
  r += stati_uscita(false);
  r += ".SH SEE ALSO\n.BR compattatore (1).\n.PP\n";
  r += "In the project's sources: docs/tutorial.md, a first scenario from an empty directory; "
       "docs/testi.md, every keyword and value of the two texts; docs/formati.md, the byte "
       "layouts of the binary files.\n";
  return r;
}

std::string manuale_compattatore() {
  const riga_comandi_descritta d = descrivi_riga_comandi();
  // Copied into std::string so that + can join it with string literals.
  const std::string nome = scenario_portato;
  const std::string treno = treno_portato;
  std::string r = intestazione;
  r += ".TH COMPATTATORE 1 \"\" \"compattatore\" \"User Commands\"\n";
  r += ".SH NAME\ncompattatore \\- write and compile the scenario it carries\n";
  r += ".SH SYNOPSIS\n.B compattatore\n";
  r += ".SH DESCRIPTION\n";
  r += "The program carries one complete scenario of a train-driving simulator as data: the "
       "217 km route " +
       nome + " and the train service " + treno +
       " over it. It writes the scenario out as two source texts and three documents for the "
       "driver, compiles the two texts into its model, deletes the texts and writes the model as "
       "the three packed binary files the simulator loads. Every file lies in the directory that "
       "holds the program. It takes no command line.\n.PP\n"
       "Where an X display is reachable, the program shows its window while it works, and its "
       "error box there; without one it writes the box's message to standard error.\n";
  r += ".SH FILES\nIn the directory that holds the program:\n";
  // The file names are built from the same name and train as the page text, so the two cannot
  // disagree.
  const std::pair<std::string, const char*> file[] = {
      {nome + "_" + treno + ".sim", "the table of records"},
      {nome + "_" + treno + ".dat", "the cells of 50 m"},
      {nome + "_linea.dat", "the plan position of every metre of the route"},
      {nome + "_" + treno + "_scheda_treno.txt", "the timetable sheet"},
      {nome + "_" + treno + "_rallentamenti.txt", "the slow-down order form"},
      {nome + "_" + treno + "_note.txt", "the notes"},
  };
  // Each name is escaped, since a name could hold a backslash.
  for (const auto& [f, cosa] : file) r += ".TP\n.I " + roff(f) + "\n" + roff(cosa) + "\n";
  r += ".SH ENVIRONMENT\n.TP\n.B DISPLAY\nThe X display of the window and the error box.\n";
  r += stati_uscita(true);
  r += ".SH SEE ALSO\n.BR scenario (1),\nthe tool for people who make scenarios:\n";
  // Every subcommand is listed with its one-line help, as a pointer to the other page.
  for (const sottocomando_descritto& s : d.sottocomandi) {
    r += ".TP\n.B scenario " + s.nome + "\n" + roff(s.aiuto) + ".\n";
  }
  return r;
}

std::string completamento_scenario() {
  const riga_comandi_descritta d = descrivi_riga_comandi();
  std::string nomi, alternative, opzioni_strumento;
  for (const sottocomando_descritto& s : d.sottocomandi) {
    // Space-separated, for compgen -W.
    nomi += (nomi.empty() ? "" : " ") + s.nome;
    // Pipe-separated, for the pattern of a bash case branch.
    alternative += (alternative.empty() ? "" : "|") + s.nome;
  }
  // The tool's own options, offered before any subcommand is typed.
  for (const opzione_descritta& o : d.opzioni) {
    for (const std::string& n : o.nomi)
      opzioni_strumento += (opzioni_strumento.empty() ? "" : " ") + n;
  }

  // The generated function scans the words before the cursor for the first subcommand. When none
  // is found, the branch for '' offers the tool's options and the subcommand names.
  std::string r =
      "# bash completion of scenario: its subcommands, each one's options, and the directory or\n"
      "# file it takes. Written from the table of subcommands of tools/riga_comandi.cpp by\n"
      "# tools/aiuti.cpp; a test fails when this file and the table disagree.\n"
      "_scenario() {\n"
      "  local corrente=${COMP_WORDS[COMP_CWORD]} precedente=${COMP_WORDS[COMP_CWORD - 1]}\n"
      "  local sottocomando='' opzioni valori argomento i\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    case ${COMP_WORDS[i]} in\n"
      "      " +
      alternative +
      ")\n"
      "        sottocomando=${COMP_WORDS[i]}\n"
      "        break\n"
      "        ;;\n"
      "    esac\n"
      "  done\n"
      "  case $sottocomando in\n"
      "    '')\n"
      "      opzioni='" +
      opzioni_strumento +
      "'\n"
      "      valori=''\n"
      "      argomento=sottocomando\n"
      "      ;;\n";
  for (const sottocomando_descritto& s : d.sottocomandi) {
    // "nessuno" falls into the script's catch-all branch, which completes nothing.
    std::string opzioni, valori, argomento = "nessuno";
    for (const opzione_descritta& o : s.opzioni) {
      if (o.posizionale) {
        // A positional named "DIR" completes directories and any other completes files. If several
        // positionals exist, the last one decides.
        argomento = o.nomi.front() == "DIR" ? "cartella" : "file";
        continue;
      }
      for (const std::string& n : o.nomi) {
        opzioni += (opzioni.empty() ? "" : " ") + n;
        // Every name of an option that takes a value goes into valori, so that the word after any
        // of its spellings completes as a file.
        if (!o.valore.empty()) valori += (valori.empty() ? "" : " ") + n;
      }
    }
    r += "    " + s.nome + ")\n      opzioni='" + opzioni + "'\n      valori='" + valori +
         "'\n      argomento=" + argomento + "\n      ;;\n";
  }
  // The script checks in a fixed order: first the value of the preceding option, then option names
  // when the word starts with '-', then the positional argument.
  r += "  esac\n"
       "  # The value of an option that takes one: a file name.\n"
       "  if [[ -n $valori && \" $valori \" == *\" $precedente \"* ]]; then\n"
       "    mapfile -t COMPREPLY < <(compgen -f -- \"$corrente\")\n"
       "    return\n"
       "  fi\n"
       "  if [[ $corrente == -* ]]; then\n"
       "    mapfile -t COMPREPLY < <(compgen -W \"$opzioni\" -- \"$corrente\")\n"
       "    return\n"
       "  fi\n"
       "  case $argomento in\n"
       "    sottocomando) mapfile -t COMPREPLY < <(compgen -W '" +
       nomi +
       "' -- \"$corrente\") ;;\n"
       "    cartella) mapfile -t COMPREPLY < <(compgen -d -- \"$corrente\") ;;\n"
       "    file) mapfile -t COMPREPLY < <(compgen -f -- \"$corrente\") ;;\n"
       "    *) COMPREPLY=() ;;\n"
       "  esac\n"
       "}\n"
       "complete -o filenames -F _scenario scenario\n";
  return r;
}
