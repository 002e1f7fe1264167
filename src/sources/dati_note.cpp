/*
 * Keeps the scenario's notes, in Italian, as a compile-time table of lines and renders them
 * through the same testo_da_righe used for the line description, so the notes file gets the same
 * CR LF line ends. The lines are prose for the player: a centred title, remarks on how the route,
 * stations and timetable were modelled, an added paragraph on a speed reduction, and a closing
 * greeting. Nothing in the text is parsed as data, so editing it changes only what the player
 * reads.
 */
#include "sources/dati_note.h"

#include "sources/tabella_righe.h"

namespace {

// One entry per line of the notes, then the end marker. A paragraph line
// begins with one blank, a remark with " - " and its continuation lines with
// three blanks; no line is longer than 98 characters.
// clang-format off
constexpr tabella_righe righe_note = {
    "               Treno 57291/57290 sul percorso Roma Termini-Terontola-Perugia ",
    "                        (Orario estivo 2000 e inverno 2000/2001)",
    "",
    " Precisazioni sul percorso:",
    " - Il treno è classificato Eurostar.",
    " - Il servizio è svolto di norma con un elettrotreno ETR 450 di 9 veicoli, perciò la massa reale",
    "   del convoglio può essere diversa da quella impostata nello scenario.",
    " - Il percorso è tranquillo, ma arrivare in orario a Orvieto e a Chiusi non è facile; è invece",
    "   agevole giungere puntuali a Terontola, dove la sosta è di 12 minuti, mentre a Perugia si",
    "   arriva addirittura in anticipo.",
    " - Il percorso lascia due volte la Direttissima Roma-Firenze e vi rientra una volta: la prima",
    "   per la fermata di Orvieto, la seconda per proseguire verso Chiusi e Terontola. Ogni volta,",
    "   sulla linea lenta la progressiva chilometrica è più alta di 20 km rispetto a quella della",
    "   Direttissima. Le interconnessioni fra le due linee sono simulate come lunghi bivi (ORVIETO",
    "   SUD, ORVIETO NORD e CHIUSI SUD).",
    " - Con i cambi di progressiva già posti in quei punti non è stato possibile inserirne un quarto",
    "   a Terontola: la progressiva impostata all'uscita dal bivio di Chiusi Sud prosegue perciò",
    "   fino a Perugia.",
    " - La stazione di Terontola differisce da quella vera: nella realtà la linea per Perugia si dirama",
    "   alle spalle della stazione, e i treni provenienti da Chiusi devono invertire il senso di",
    "   marcia per immettersi su di essa. Nello scenario, invece, il treno prosegue verso Perugia",
    "   senza invertire la marcia.",
    " - La linea Terontola-Perugia è a semplice binario; nelle stazioni i segnali sono posti solo",
    "   sul binario di corsa.",
    " - Le velocità massime e i segnali sono di fantasia.",
    " - Il tracciato della Direttissima è stato ricostruito dai profili e dalle planimetrie della",
    "   linea pubblicati sulle riviste ferroviarie.",
    " - L'orario è quello reale; l'andamento dei binari è stato invece ricavato da un atlante",
    "   stradale in scala 1:200000.",
    "",
    " Oggi questo treno non circola più, e nessun treno collega ormai Roma con Perugia passando per",
    " Chiusi e Terontola.",
    "",
    "   Modifica del 20/8/2001",
    " All'uscita dal bivio di Orvieto Sud manca l'avviso della riduzione di velocità (100 km/h in",
    " ingresso, 60 km/h in uscita). Non essendoci spazio per un ulteriore segnale di avviso, è il",
    " segnale di prima categoria posto all'ingresso del bivio ad avvisare anche della riduzione che",
    " segue. Quando lo si incontra, quindi, non basta rispettarne l'aspetto: occorre prepararsi fin",
    " da subito alla velocità più bassa che si troverà all'uscita. Si raccomanda perciò la massima",
    " attenzione in questo tratto.",
    "",
    "",
    " Buon divertimento",
    " e buon viaggio fino a Perugia!",
    fine_tabella,
};
// clang-format on

}  // namespace

// Each call rebuilds the whole text, and the empty entries become blank lines that separate the
// paragraphs, including the two before the greeting. When editing a remark, keep the prefix layout
// described above, because continuation lines differ from new remarks only in their leading
// blanks.
std::string dati_note() {
  return testo_da_righe(righe_note);
}
