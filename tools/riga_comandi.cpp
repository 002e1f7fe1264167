/*
 * Builds the tool's CLI11 command line from the sottocomandi table and runs it. componi adds one
 * subcommand per row, and each row's opzioni binds options into a single shared scelte. That
 * scelte must therefore outlive parsing, because CLI11 writes into it by reference.
 * esegui_scenario parses the arguments, answers help, version and usage errors itself, and then
 * calls the esegui of the one subcommand that was given. descrivi_riga_comandi builds the same app
 * without parsing it, to list options and subcommands for the manual pages and shell completion.
 */
#include "riga_comandi.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "compila_testi.h"
#include "controlla_scenario.h"
#include "decompila_testi.h"
#include "disegna_scenario.h"
#include "driver/console.h"
#include "driver/controllo_nomi.h"
#include "driver/stato_uscita.h"
#include "esporta_testi.h"
#include "mostra_file.h"
#include "scrivi_vista.h"
#include "servi_editor.h"
#include "sources/scenario_portato.h"

namespace {

// The usage of the subcommand the user was typing when the line went wrong,
// or of the tool.
std::string uso_scelto(const CLI::App& app) {
  // Follows the used subcommands down from the root, taking the first used one at each level. The
  // deepest one prints its help, prefixed by the names above it. With "scenario plot -x" this
  // prints plot's help prefixed with "scenario".
  const CLI::App* a = &app;
  std::string prima;
  for (;;) {
    const std::vector<const CLI::App*> scelti =
        a->get_subcommands([](const CLI::App* s) { return s->count() > 0; });
    if (scelti.empty()) return a->help(prima);
    prima += (prima.empty() ? "" : " ") + a->get_name();
    a = scelti.front();
  }
}

// A name the files are named after: refused when the files would leave DIR,
// could not be named so on the simulator's platform, or could not store it.
const CLI::Validator nome_di_file(
    [](std::string& nome) {
      const std::optional<std::string> motivo = motivo_nome_rifiutato(nome);
      // An empty string tells CLI11 the value passes; otherwise the message quotes the refused
      // name.
      return motivo ? "\"" + nome + "\" " + *motivo : std::string();
    },
    "");

// What every subcommand's options fill: one bundle for "a scenario in DIR",
// then each subcommand's own.
struct scelte {
  std::string cartella;  // DIR
  // This initializer is the real default; default_str on the option only sets what help shows.
  std::string nome = scenario_portato;
  std::string treno = treno_portato;
  bool sostituisci = false;        // --force
  bool senza_piano = false;        // --no-plan
  bool scrivi_con_guasti = false;  // --write-on-fault
  bool werror = false;
  std::string file;  // dump's FILE
  bool json = false;
  std::string uscita;  // -o
  std::optional<tratto_metri> tratto;
  bool stdio = false;  // lsp's --stdio

  // An empty -o means no output was chosen, and the subcommand uses its own default path. Any
  // other text, "-" included, is converted as given.
  std::optional<std::filesystem::path> uscita_scelta() const {
    if (uscita.empty()) return std::nullopt;
    return percorso_utf8(uscita);
  }
};

// A scenario in DIR, its files named after --name and --train.
void scenario_in_cartella(CLI::App& c, scelte& s, const std::string& cosa) {
  c.add_option("DIR", s.cartella, cosa)->required();
  c.add_option("--name", s.nome, "Scenario name the files are named after")
      ->default_str(scenario_portato)
      ->check(nome_di_file);
  c.add_option("--train", s.treno, "Train number the files are named after")
      ->default_str(treno_portato)
      ->check(nome_di_file);
}

// One subcommand: its name and help, an example of its use (the footer of
// its help), the options it takes, and what it runs once the line is read.
// Help, the manual page and the shell completion list them in this order.
struct sottocomando {
  std::string_view nome;
  std::string_view aiuto;
  std::string_view esempio;
  // Capture-less lambdas in the table convert to these plain function pointers.
  void (*opzioni)(CLI::App&, scelte&);
  int (*esegui)(const scelte&, std::ostream& out, std::ostream& err);
};

// Row order is the order in which help, the manual pages and completion list the subcommands.
const sottocomando sottocomandi[] = {
    {"export", "Write the carried line and service texts into DIR, as a starting point",
     "scenario export work",
     [](CLI::App& c, scelte& s) {
       c.add_option("DIR", s.cartella, "Directory for the texts (created when missing)")
           ->required();
       c.add_flag("--force", s.sostituisci, "Replace texts that are already there");
     },
     [](const scelte& s, std::ostream& out, std::ostream& err) {
       return esporta_testi(percorso_utf8(s.cartella), s.sostituisci, out, err);
     }},
    {"compile",
     "Compile the line and service texts in DIR into the binary files beside them, keeping the "
     "texts; every recorded fault is reported with its text and line",
     "scenario compile work",
     [](CLI::App& c, scelte& s) {
       scenario_in_cartella(c, s, "Directory that holds the two texts");
       c.add_flag("--no-plan", s.senza_piano,
                  "Build no route plan and write no \"_linea.dat\" (j = 0)");
       c.add_flag("--write-on-fault", s.scrivi_con_guasti,
                  "Write the binary files also when a fault was recorded");
     },
     [](const scelte& s, std::ostream& out, std::ostream& err) {
       return compila_testi(percorso_utf8(s.cartella), s.nome, s.treno, s.senza_piano,
                            s.scrivi_con_guasti, out, err);
     }},
    {"check",
     "Compile the line and service texts in DIR, writing nothing, and say what the compiler "
     "did with them: one line for every line it ignores, misreads, truncates, wraps, changes "
     "or refuses, and for every fault it records",
     "scenario check work --werror",
     [](CLI::App& c, scelte& s) {
       scenario_in_cartella(c, s, "Directory that holds the two texts");
       c.add_flag("--werror", s.werror, "Exit with status 1 on warnings too");
     },
     [](const scelte& s, std::ostream& out, std::ostream& err) {
       return controlla_testi(percorso_utf8(s.cartella), s.nome, s.treno, s.werror, out, err);
     }},
    {"decompile",
     "Turn the compiled files in DIR back into the line and service texts that compile into "
     "them, written beside them; the binary files are never changed",
     "scenario decompile work --force",
     [](CLI::App& c, scelte& s) {
       scenario_in_cartella(c, s, "Directory that holds the compiled files");
       c.add_flag("--force", s.sostituisci, "Replace texts that are already there");
     },
     [](const scelte& s, std::ostream& out, std::ostream& err) {
       return decompila_testi(percorso_utf8(s.cartella), s.nome, s.treno, s.sostituisci, out, err);
     }},
    {"dump", "Print a compiled file (\".sim\", \".dat\" or \"_linea.dat\") in readable form",
     "scenario dump work/Alvena_Brisco2_57291.sim --json",
     [](CLI::App& c, scelte& s) {
       c.add_option("FILE", s.file, "The file; its kind is told by its name")->required();
       c.add_flag("--json", s.json, "Print JSON instead of text");
     },
     [](const scelte& s, std::ostream& out, std::ostream& err) {
       return mostra_file(percorso_utf8(s.file), s.json, out, err);
     }},
    {"plot", "Draw a compiled scenario as one SVG: the route plan and the profile along it",
     "scenario plot work --km 104.2-112.8 -o tratto.svg",
     [](CLI::App& c, scelte& s) {
       scenario_in_cartella(c, s, "Directory that holds the compiled files");
       c.add_option("-o,--output", s.uscita,
                    "SVG file to write, - for standard output (default: DIR/<name>_<train>.svg)");
       // --km is checked while parsing. A bad range throws ValidationError, a ParseError that
       // esegui_scenario reports as a usage error with exit status uscita_uso.
       c.add_option_function<std::string>(
            "--km",
            [&s](const std::string& t) {
              // Writes through the captured reference into the caller's scelte, which lives next
              // to the app in both callers.
              s.tratto = leggi_tratto_km(t);
              if (!s.tratto) {
                throw CLI::ValidationError("--km", "give FROM-TO in km, FROM below TO");
              }
            },
            "Draw only the stretch from km FROM to km TO, e.g. 104.2-112.8, the map cut to it")
           ->type_name("FROM-TO");
     },
     [](const scelte& s, std::ostream& out, std::ostream& err) {
       return disegna_scenario(percorso_utf8(s.cartella), s.nome, s.treno, s.uscita_scelta(), out,
                               err, s.tratto);
     }},
    {"view",
     "Write a compiled scenario as one web page that opens offline in a browser: the route plan "
     "and the profile on one distance axis, with zoom and every object described",
     "scenario view work -o pagina.html",
     [](CLI::App& c, scelte& s) {
       scenario_in_cartella(c, s, "Directory that holds the compiled files");
       c.add_option("-o,--output", s.uscita,
                    "HTML file to write, - for standard output (default: DIR/<name>_<train>.html)");
     },
     [](const scelte& s, std::ostream& out, std::ostream& err) {
       return scrivi_vista(percorso_utf8(s.cartella), s.nome, s.treno, s.uscita_scelta(), out, err);
     }},
    {"lsp",
     "Serve an editor as a language server on standard input and output: the check's findings "
     "as the texts are typed, help on every field, completion, the outline and formatting",
     "scenario lsp --stdio",
     [](CLI::App& c, scelte& s) {
       c.add_flag("--stdio", s.stdio,
                  "Talk over standard input and output (the only way; for clients that name it)");
     },
     [](const scelte&, std::ostream& out, std::ostream&) { return servi_editor(out); }},
};

// The first argument that names no subcommand, when no subcommand was
// recognised: the user meant it as one.
std::optional<std::string> sottocomando_sconosciuto(const CLI::App& app, int argc,
                                                    const char* const* argv) {
  // Runs only when parsing recognised no subcommand. The first argument that does not start with
  // '-' is then reported as the subcommand the user meant.
  if (!app.get_subcommands().empty()) return std::nullopt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (!a.empty() && a[0] != '-') return a;
  }
  return std::nullopt;
}

// "check, compile, dump, export, plot".
std::string nomi_sottocomandi(const CLI::App& app) {
  std::vector<std::string> nomi;
  // An empty filter returns every subcommand. The names are sorted alphabetically rather than
  // listed in table order.
  for (const CLI::App* s : app.get_subcommands({})) nomi.push_back(s->get_name());
  std::sort(nomi.begin(), nomi.end());
  std::string r;
  for (const std::string& n : nomi) r += (r.empty() ? "" : ", ") + n;
  return r;
}

const char* const descrizione_strumento =
    "Tool for scenario authors: compiles line and service texts with the program's own "
    "compiler, and shows what compiled scenario files hold.";

// The tool's command line: one subcommand for each row of the table, its
// options filling `s`, its example the footer of its help.
std::vector<std::pair<const CLI::App*, const sottocomando*>> componi(CLI::App& app, scelte& s) {
  // Exactly one subcommand is required, so a line with none is a parse error.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("scenario ") + VERSIONE_SCENARIO,
                       "Print the version and exit");
  std::vector<std::pair<const CLI::App*, const sottocomando*>> scelti;
  for (const sottocomando& c : sottocomandi) {
    CLI::App* a = app.add_subcommand(std::string(c.nome), std::string(c.aiuto));
    a->footer("Example:\n  " + std::string(c.esempio));
    c.opzioni(*a, s);
    // Points into the static table, so the pointer stays valid for as long as the app does.
    scelti.emplace_back(a, &c);
  }
  return scelti;
}

// An option as the help shows it.
opzione_descritta descrivi(const CLI::Option& o) {
  opzione_descritta d;
  d.posizionale = o.get_positional();
  if (d.posizionale) {
    d.nomi.push_back(o.get_name());
  } else {
    for (const std::string& n : o.get_snames()) d.nomi.push_back("-" + n);
    for (const std::string& n : o.get_lnames()) d.nomi.push_back("--" + n);
    // Options taking a value have a positive type size. Flags have none, so their valore stays
    // empty.
    if (o.get_type_size() > 0) d.valore = o.get_type_name();
  }
  d.aiuto = o.get_description();
  d.predefinito = o.get_default_str();
  d.richiesta = o.get_required();
  return d;
}

// The positionals first, then the options, each in the order they were given.
std::vector<opzione_descritta> descrivi_opzioni(const CLI::App& a) {
  std::vector<opzione_descritta> r;
  for (const CLI::Option* o : a.get_options()) r.push_back(descrivi(*o));
  // Moves positionals to the front, and stable_partition keeps the declared order within each
  // group.
  std::stable_partition(r.begin(), r.end(),
                        [](const opzione_descritta& o) { return o.posizionale; });
  return r;
}

}  // namespace

riga_comandi_descritta descrivi_riga_comandi() {
  // This app is only described and never parsed, so s is filled with defaults only.
  CLI::App app{descrizione_strumento, "scenario"};
  scelte s;
  const auto scelti = componi(app, s);
  riga_comandi_descritta d{app.get_description(), descrivi_opzioni(app), {}};
  for (const auto& [a, c] : scelti) {
    d.sottocomandi.push_back({std::string(c->nome), std::string(c->aiuto), std::string(c->esempio),
                              descrivi_opzioni(*a)});
  }
  return d;
}

int esegui_scenario(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{descrizione_strumento, "scenario"};
  scelte s;
  const auto scelti = componi(app, s);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // app.exit prints the help on out and returns its exit code.
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    // A ParseError with no recognised subcommand is usually a misspelt subcommand, so it gets a
    // message listing the valid names.
    if (const auto nome = sottocomando_sconosciuto(app, argc, argv)) {
      err << "scenario: unknown subcommand \"" << *nome << "\" (the subcommands are "
          << nomi_sottocomandi(app) << ")\n"
          << uso_scelto(app);
    } else {
      err << "scenario: " << e.what() << "\n" << uso_scelto(app);
    }
    return uscita_uso;
  }

  for (const auto& [a, c] : scelti) {
    // A subcommand converts to true only when it was parsed. require_subcommand(1) makes this
    // match exactly one row.
    if (*a) return c->esegui(s, out, err);
  }
  // Reached only if no row matched after a successful parse.
  return uscita_uso;
}
