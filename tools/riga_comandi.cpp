#include "riga_comandi.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "compila_testi.h"
#include "controlla_scenario.h"
#include "controllo_nomi.h"
#include "decompila_testi.h"
#include "disegna_svg.h"
#include "driver/console.h"
#include "driver/stato_uscita.h"
#include "esporta_testi.h"
#include "mostra_file.h"
#include "sources/scenario_portato.h"
#include "vista_html.h"

namespace {

// The usage of the subcommand the user was typing when the line went wrong,
// or of the tool.
std::string uso_scelto(const CLI::App& app) {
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
      return motivo ? "\"" + nome + "\" " + *motivo : std::string();
    },
    "");

void nomi_scenario(CLI::App& c, std::string& nome, std::string& treno) {
  c.add_option("--name", nome, "Scenario name the files are named after")
      ->default_str(scenario_portato)
      ->check(nome_di_file);
  c.add_option("--train", treno, "Train number the files are named after")
      ->default_str(treno_portato)
      ->check(nome_di_file);
}

// The two texts of DIR named after --name and --train.
struct testi_scelti {
  std::string cartella;
  std::string nome = scenario_portato;
  std::string treno = treno_portato;
};

void opzioni_testi(CLI::App& c, testi_scelti& t) {
  c.add_option("DIR", t.cartella, "Directory that holds the two texts")->required();
  nomi_scenario(c, t.nome, t.treno);
}

// The first argument that names no subcommand, when no subcommand was
// recognised: the user meant it as one.
std::optional<std::string> sottocomando_sconosciuto(const CLI::App& app, int argc,
                                                    const char* const* argv) {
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
  for (const CLI::App* s : app.get_subcommands({})) nomi.push_back(s->get_name());
  std::sort(nomi.begin(), nomi.end());
  std::string r;
  for (const std::string& n : nomi) r += (r.empty() ? "" : ", ") + n;
  return r;
}

}  // namespace

int esegui_scenario(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Tool for scenario authors: compiles line and service texts with the program's own "
      "compiler, and shows what compiled scenario files hold.",
      "scenario"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("scenario ") + VERSIONE_SCENARIO,
                       "Print the version and exit");

  std::string cartella_export;
  bool sostituisci = false;
  CLI::App* esporta = app.add_subcommand(
      "export", "Write the carried line and service texts into DIR, as a starting point");
  esporta->add_option("DIR", cartella_export, "Directory for the texts (created when missing)")
      ->required();
  esporta->add_flag("--force", sostituisci, "Replace texts that are already there");

  // compile and check read the same two texts; one of them runs.
  testi_scelti testi;
  bool senza_piano = false;
  bool scrivi_con_guasti = false;
  CLI::App* compila = app.add_subcommand(
      "compile",
      "Compile the line and service texts in DIR into the binary files beside them, keeping "
      "the texts; every recorded fault is reported with its text and line");
  opzioni_testi(*compila, testi);
  compila->add_flag("--no-plan", senza_piano,
                    "Build no route plan and write no \"_linea.dat\" (j = 0)");
  compila->add_flag("--write-on-fault", scrivi_con_guasti,
                    "Write the binary files also when a fault was recorded");

  bool werror = false;
  CLI::App* controlla = app.add_subcommand(
      "check",
      "Read the line and service texts in DIR strictly and compile them, writing nothing: one "
      "line for every line the compiler would ignore, misread, truncate, wrap or refuse, and "
      "for every fault it records");
  opzioni_testi(*controlla, testi);
  controlla->add_flag("--werror", werror, "Exit with status 1 on warnings too");

  std::string cartella_decompile;
  bool sostituisci_decompile = false;
  std::string nome_decompile = scenario_portato;
  std::string treno_decompile = treno_portato;
  CLI::App* decompila = app.add_subcommand(
      "decompile",
      "Turn the compiled files in DIR back into the line and service texts that compile into "
      "them, written beside them; the binary files are never changed");
  decompila->add_option("DIR", cartella_decompile, "Directory that holds the compiled files")
      ->required();
  nomi_scenario(*decompila, nome_decompile, treno_decompile);
  decompila->add_flag("--force", sostituisci_decompile, "Replace texts that are already there");

  std::string file;
  bool json = false;
  CLI::App* dump = app.add_subcommand(
      "dump", "Print a compiled file (\".sim\", \".dat\" or \"_linea.dat\") in readable form");
  dump->add_option("FILE", file, "The file; its kind is told by its name")->required();
  dump->add_flag("--json", json, "Print JSON instead of text");

  std::string cartella;
  std::string nome = scenario_portato;
  std::string treno = treno_portato;
  std::string uscita;
  CLI::App* plot = app.add_subcommand(
      "plot", "Draw a compiled scenario as one SVG: the route plan and the profile along it");
  plot->add_option("DIR", cartella, "Directory that holds the compiled files")->required();
  nomi_scenario(*plot, nome, treno);
  plot->add_option("-o,--output", uscita, "SVG file to write (default: DIR/<name>_<train>.svg)");
  std::optional<tratto_metri> tratto;
  plot->add_option_function<std::string>(
          "--km",
          [&](const std::string& t) {
            tratto = leggi_tratto_km(t);
            if (!tratto) throw CLI::ValidationError("--km", "give FROM-TO in km, FROM below TO");
          },
          "Draw only the stretch from km FROM to km TO, e.g. 104.2-112.8, the map cut to it")
      ->type_name("FROM-TO");

  std::string cartella_view;
  std::string nome_view = scenario_portato;
  std::string treno_view = treno_portato;
  std::string uscita_view;
  CLI::App* view = app.add_subcommand(
      "view",
      "Write a compiled scenario as one web page that opens offline in a browser: the route "
      "plan and the profile on one distance axis, with zoom and every object described");
  view->add_option("DIR", cartella_view, "Directory that holds the compiled files")->required();
  nomi_scenario(*view, nome_view, treno_view);
  view->add_option("-o,--output", uscita_view,
                   "HTML file to write (default: DIR/<name>_<train>.html)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    if (const auto nome = sottocomando_sconosciuto(app, argc, argv)) {
      err << "scenario: unknown subcommand \"" << *nome << "\" (the subcommands are "
          << nomi_sottocomandi(app) << ")\n"
          << uso_scelto(app);
    } else {
      err << "scenario: " << e.what() << "\n" << uso_scelto(app);
    }
    return uscita_uso;
  }

  if (*esporta) return esporta_testi(percorso_utf8(cartella_export), sostituisci, out, err);
  if (*compila) {
    return compila_testi(percorso_utf8(testi.cartella), testi.nome, testi.treno, senza_piano,
                         scrivi_con_guasti, out, err);
  }
  if (*decompila) {
    return decompila_testi(percorso_utf8(cartella_decompile), nome_decompile, treno_decompile,
                           sostituisci_decompile, out, err);
  }
  if (*controlla)
    return controlla_testi(percorso_utf8(testi.cartella), testi.nome, testi.treno, werror, out,
                           err);
  if (*dump) return mostra_file(percorso_utf8(file), json, out, err);
  if (*plot) {
    std::optional<std::filesystem::path> dove;
    if (!uscita.empty()) dove = percorso_utf8(uscita);
    return disegna_scenario(percorso_utf8(cartella), nome, treno, dove, out, err, tratto);
  }
  if (*view) {
    std::optional<std::filesystem::path> dove;
    if (!uscita_view.empty()) dove = percorso_utf8(uscita_view);
    return scrivi_vista(percorso_utf8(cartella_view), nome_view, treno_view, dove, out, err);
  }
  return uscita_uso;
}
