/*
 * Holds the skeleton shared by the two readers. lettura_testo owns the field reader and keeps the
 * token read last in the model's riga_letta. It also tells the optional listener of each event.
 * valori_riga hands out a row's fields one by one, in the order the row declares them. Faults go
 * through registra, which stamps each one with its text and the line of the last field read before
 * storing it in the model. The helpers at the end of the file start with a bare throw, so they may
 * be called only while an exception is being handled.
 */
#include "compiler/lettura_testo.h"

#include <stdexcept>

#include "compiler/guasto_esecuzione.h"
#include "compiler/parole_chiave.h"

lettura_testo::lettura_testo(modello& m, std::string_view testo, origine_errore quale)
    : m_(m), campi_(testo), quale_(quale) {
  // The listener hears of the text before any field of it is read.
  if (m_.ascolto != nullptr) m_.ascolto->testo_iniziato(m_, quale, testo);
}

const std::string& lettura_testo::leggi_parola() {
  m_.riga_letta = campi_.leggi_testo();
  return m_.riga_letta;
}

bool lettura_testo::cerca_apertura(std::string_view apertura) {
  for (;;) {
    leggi_parola();
    // An opening found in the very last field does not count, since nothing follows it.
    const bool trovata = !campi_.fine() && contiene_senza_maiuscole(m_.riga_letta, apertura);
    if (ascolto_lettura* a = ascolto()) {
      if (trovata) {
        a->apertura(visto());
      } else {
        a->prima_dell_apertura(visto());
      }
    }
    // The end is tested only after the listener has been told, so it hears the last token too.
    if (campi_.fine()) return false;
    if (trovata) return true;
  }
}

bool lettura_testo::salta_commenti(const descrizione_sezione& sezione, int& saltati) {
  const regola_commenti& r = sezione.commenti;
  // At most r.salti tokens holding the comment sign are skipped. The count reached is left in
  // saltati for the caller.
  for (saltati = 0; saltati < r.salti && m_.riga_letta.find(r.segno) != std::string::npos;
       ++saltati) {
    if (ascolto_lettura* a = ascolto()) {
      a->commento(visto(), sezione);
      if (campi_.fine()) a->fine_nei_commenti(visto(), sezione);
    }
    leggi_parola();
    // With fine_controllata set, reaching the end while skipping reports false.
    if (r.fine_controllata && campi_.fine()) return false;
  }
  return true;
}

void lettura_testo::richiedi_griglia() const {
  if (!griglia_dimensionata(m_)) {
    throw guasto_esecuzione(campi_.riga(), "no route length: the cell grid does not exist");
  }
}

// The line text once compared p + 100 <= 50 * ultima_cella in 64 bits, the
// service text (p + margine) / 50 <= ultima_cella in double precision. They
// decide alike: p + margine is exact in a double, and when it exceeds
// 50 * ultima_cella it does so by at least 1, so the quotient exceeds
// ultima_cella by at least 1/50, far more than the rounding of a quotient
// below 2^31 can take away (the test of the rule runs both over the
// boundaries of every grid).
bool lettura_testo::oltre_griglia(int32_t p, int32_t margine) {
  richiedi_griglia();
  if (entro_griglia(p, margine, m_.ultima_cella)) return false;
  guasto g{.codice = errore_oltre_griglia, .posizione = p};
  g.ostacolo.tipo = intralcio::genere::fine_griglia;
  g.ostacolo.ultima_cella = m_.ultima_cella;
  // limite is the last position the rule lets through. For example, with 50 metres a cell,
  // ultima_cella 40 and margine 100, it is 2000 - 100 = 1900.
  g.ostacolo.limite = m_.ultima_cella * metri_cella - margine;
  registra(std::move(g));
  return true;
}

void lettura_testo::registra(guasto g) {
  g.origine = quale_;
  // The line recorded is that of the last field read, which is where the reader stood when the
  // fault was found.
  g.riga = campi_.riga();
  if (ascolto_lettura* a = ascolto()) a->guasto_registrato(g);
  registra_guasto(m_, std::move(g));
}

seguito lettura_testo::ferma_su_codice_lasciato(int32_t posizione) {
  // A zero or negative code left in the model is no fault, and the reading goes on.
  if (m_.codice_errore <= 0) return seguito::prosegui;
  guasto g{.codice = m_.codice_errore, .posizione = posizione};
  // The new fault points back to the last fault recorded, as its cause.
  if (!m_.guasti.empty()) g.causa = m_.guasti.size() - 1;
  return ferma(std::move(g));
}

const descrizione_campo& valori_riga::prossimo() {
  // Reading more values than the row declares is a fault of the handler, not of the text, so it
  // raises a logic_error.
  if (letti_ >= riga_.campi.size()) {
    throw std::logic_error(std::string(riga_.nome) + ": a value read beyond the row");
  }
  return riga_.campi[letti_++];
}

namespace {

int32_t leggi_numero(lettore_campi& c, const descrizione_riga& riga,
                     const descrizione_campo& campo) {
  switch (campo.letto) {
    case larghezza::lungo:
      return c.leggi_long();
    case larghezza::intero:
      return c.leggi_integer();
    case larghezza::byte:
      return c.leggi_byte();
    case larghezza::testo:
      break;
  }
  throw std::logic_error(std::string(riga.nome) + ": " + std::string(campo.nome) +
                         " is text, not a number");
}

}  // namespace

int32_t valori_riga::numero() {
  lettore_campi& c = l_.campi();
  const descrizione_campo& campo = prossimo();
  ascolto_lettura* const a = l_.ascolto();
  if (a == nullptr) return leggi_numero(c, riga_, campo);
  // A value that does not fit its width is heard of before it fails the run.
  const bool alla_fine = c.fine();
  try {
    const int32_t v = leggi_numero(c, riga_, campo);
    a->valore(riga_, letti_ - 1, l_.visto());
    return v;
  } catch (const guasto_esecuzione&) {
    if (!alla_fine) a->valore(riga_, letti_ - 1, l_.visto());
    throw;
  }
}

std::string valori_riga::testo() {
  const descrizione_campo& campo = prossimo();
  if (campo.letto != larghezza::testo) {
    throw std::logic_error(std::string(riga_.nome) + ": " + std::string(campo.nome) +
                           " is a number, not text");
  }
  std::string t = l_.campi().leggi_testo();
  if (ascolto_lettura* a = l_.ascolto()) a->valore(riga_, letti_ - 1, l_.visto());
  return t;
}

void valori_riga::nella_voce(voce& r) {
  if (!prossimo_come_letto()) {
    throw std::logic_error(std::string(riga_.nome) + ": the next value is not stored as read");
  }
  const descrizione_campo& c = riga_.campi[letti_];
  if (c.letto == larghezza::testo) {
    memorizza_come_letto(r, c, testo());
  } else {
    memorizza_come_letto(r, c, numero());
  }
  if (ascolto_lettura* a = l_.ascolto()) {
    // The record is named by its index in the model's table, found from its address.
    a->voce_scritta(riga_, letti_ - 1, static_cast<int>(&r - l_.m().tabella.data()));
  }
}

bool valori_riga::prossimo_come_letto() const {
  return letti_ < riga_.campi.size() && riga_.campi[letti_].va.in == luogo::voce &&
         riga_.campi[letti_].va.come_letto;
}

void prosegui_dopo_fermata(lettura_testo& l) {
  // The code left by the stop is cleared, and the rest of the line of the last field is skipped,
  // so reading resumes on the next line.
  l.m().codice_errore = 0;
  l.campi().salta_oltre_riga(l.campi().riga());
}

bool prosegui_dopo_errore(lettura_testo& l, ascolto_lettura& a, const descrizione_riga& riga) {
  try {
    // The exception being handled is thrown again to find its kind. A run-time failure is
    // recovered only when the listener asks for it; any other exception ends the reading.
    throw;
  } catch (const guasto_esecuzione& g) {
    a.fallimento_esecuzione(g);
    a.riga_finita(riga, false);
    if (!a.prosegui_dopo_fermata()) return false;
    prosegui_dopo_fermata(l);
    return true;
  } catch (...) {
    return false;
  }
}

void riga_incompleta(const descrizione_riga& riga) {
  throw std::logic_error(std::string(riga.nome) + ": the handler left values of its row unread");
}

void rilancia_con_riga(lettura_testo& l) {
  try {
    throw;
  } catch (const guasto_esecuzione& g) {
    if (g.riga() != 0) throw;
    throw guasto_esecuzione(l.campi().riga(), g.what());
  }
}
