// The viewer page: reads the data block that `scenario view` wrote into the
// page and draws the route plan and, on one distance axis under it, the
// strips of the profile. d3 does the scales, the axis, the zoom and the
// nearest-point search; this script says what goes where. Every word and
// value shown about an object comes with the data: the page only lays it out.
(function () {
  'use strict';

  const dati = JSON.parse(document.getElementById('dati').textContent);
  const M = dati.metri_cella;
  const fine = dati.fine_asse;
  const minimaVista = M;  // the closest view shows a single cell

  // Colour and shape of each kind of object, from the legend.
  const legenda = new Map(dati.legenda.map((v) => [v.chiave, v]));
  const colore = (chiave) => legenda.get(chiave).colore;

  // ---- The route plan, carried as centimetre steps ----------------------

  // Each metre, coordinate 0 then 1: a signed byte step from the value
  // before; -128 brings a whole value (4 bytes, little-endian, centimetres),
  // -127 an empty element.
  function leggiPiano(piano) {
    if (!piano) return null;
    const b = Uint8Array.from(atob(piano.cm), (c) => c.charCodeAt(0));
    const n = piano.ultimo_metro + 1;
    const x = new Float64Array(n);
    const y = new Float64Array(n);
    const prec = [NaN, NaN];
    let p = 0;
    for (let m = 0; m < n; ++m) {
      for (let c = 0; c < 2; ++c) {
        const s = (b[p++] << 24) >> 24;
        let v;
        if (s === -127) v = NaN;
        else if (s === -128) {
          v = (b[p] | (b[p + 1] << 8) | (b[p + 2] << 16) | (b[p + 3] << 24));
          p += 4;
        } else v = prec[c] + s;
        prec[c] = v;
        (c === 0 ? x : y)[m] = v / 100;
      }
    }
    return { x, y, ultimo: n - 1 };
  }
  const piano = leggiPiano(dati.piano);
  const metroPiano = (m) => Math.max(0, Math.min(piano.ultimo, Math.round(m)));
  const presente = (m) => !Number.isNaN(piano.x[m]) && !Number.isNaN(piano.y[m]);

  // ---- Objects along the route ----------------------------------------

  // Every object gets its stretch [da, a) in metres and the lane it goes in.
  const oggetti = [];
  function aggiungi(lista, corsia, estensione) {
    for (const o of lista) {
      Object.assign(o, estensione(o));
      o.corsia = corsia;
      oggetti.push(o);
    }
  }
  const inCella = (o) => ({ da: o.cella * M, a: (o.cella + 1) * M });
  aggiungi(dati.stazioni, 'stazioni', (o) => ({ da: o.inizio, a: o.fine }));
  for (const c of dati.corsie) {
    if (c.chiave !== 'stazioni') aggiungi(dati[c.chiave], c.chiave, (o) => (o.cella !== undefined ? inCella(o) : { da: o.da, a: o.a }));
  }
  for (const c of dati.corsie) {
    dati[c.chiave].sort((p, q) => p.da - q.da);
  }

  // Step values of every cell, from the stretches the data lists.
  const celle = dati.celle;
  const gradini = dati.gradini.map((g) => {
    const reale = new Float64Array(celle);
    const grezzo = new Float64Array(celle);
    for (let k = 0; k < g.tratti.length; ++k) {
      const [prima, r, gr] = g.tratti[k];
      const ultima = k + 1 < g.tratti.length ? g.tratti[k + 1][0] : celle;
      reale.fill(r, prima, ultima);
      grezzo.fill(gr, prima, ultima);
    }
    // The scale spans the values along the axis (the last cells of the grid lie beyond it).
    let minimo = 0, massimo = 0;
    for (let i = 0; i < Math.min(celle, Math.ceil(fine / M)); ++i) {
      minimo = Math.min(minimo, reale[i]);
      massimo = Math.max(massimo, reale[i]);
    }
    if (minimo === massimo) massimo = minimo + 1;
    return Object.assign({}, g, { reale, grezzo, minimo, massimo });
  });

  // ---- Words ------------------------------------------------------------

  const km = (m, cifre = 3) => (m / 1000).toFixed(cifre);
  function testoKm(m) {
    return (Math.round(m) / 1000).toFixed(3).replace(/\.?0+$/, '');
  }
  function el(tag, attributi, ...figli) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attributi || {})) e.setAttribute(k, v);
    for (const f of figli) e.append(f);
    return e;
  }
  function gruppiInHtml(gruppi) {
    const r = [];
    for (const g of gruppi) {
      if (g.titolo) r.push(el('h3', null, g.titolo));
      const dl = el('dl');
      for (const [nome, valore] of g.campi) dl.append(el('div', null, el('dt', null, nome), el('dd', null, valore)));
      r.push(dl);
    }
    return r;
  }
  function descriviOggetto(o) {
    return [el('p', null, el('strong', null, o.titolo)), ...gruppiInHtml(o.gruppi)];
  }
  function valoriAlMetro(m) {
    const i = Math.max(0, Math.min(celle - 1, Math.floor(m / M)));
    const dl = el('dl');
    for (const g of gradini) {
      const valore = `${g.reale[i]} ${g.unita} (${g.campo} ${g.grezzo[i]})`.replace('  ', ' ');
      dl.append(el('div', null, el('dt', null, g.titolo), el('dd', null, valore)));
    }
    if (piano && m >= 0 && m <= piano.ultimo && presente(metroPiano(m))) {
      const p = metroPiano(m);
      dl.append(el('div', null, el('dt', null, 'plan'), el('dd', null, `${piano.x[p].toFixed(2)}, ${piano.y[p].toFixed(2)}`)));
    }
    return [el('p', null, el('strong', null, `km ${km(m)}`), ` \u2014 cell ${i} (${i * M} to ${i * M + M - 1} m)`), dl];
  }
  function descriviMetro(m) {
    const r = valoriAlMetro(m);
    const qui = oggetti.filter((o) => o.da <= m && m < Math.max(o.a, o.da + 1));
    if (qui.length) {
      r.push(el('h3', null, 'Here'));
      for (const o of qui) r.push(el('p', null, o.titolo));
    }
    return r;
  }
  const info = document.getElementById('info');
  function mostra(nodi) {
    info.replaceChildren(...nodi);
    info.parentElement.scrollTop = 0;
  }

  // ---- Layout of the profile --------------------------------------------

  const profilo = d3.select('#profilo');
  const mappa = d3.select('#mappa');
  const altezzeCorsie = { stazioni: 60, segnali: 30, cartelli: 30, rallentamenti: 22, codici: 28 };
  const righe = [];
  let y = 26;
  for (const c of dati.corsie) {
    righe.push({ chiave: c.chiave, titolo: c.titolo, y, h: altezzeCorsie[c.chiave] || 30, tipo: 'corsia' });
    y += (altezzeCorsie[c.chiave] || 30) + 4;
  }
  y += 8;
  for (const g of gradini) {
    const h = g.chiave === 'aderenza' ? 44 : 58;
    righe.push({ chiave: g.chiave, titolo: g.titolo, unita: g.unita, y, h, tipo: 'gradino', g });
    y += h + 10;
  }
  // The service in time, under the step values on the same distance axis:
  // only when at least two stations carry a time.
  const orario = dati.orario;
  if (orario.fermate.length > 1) {
    righe.push({ chiave: 'orario', titolo: 'time\u2013distance', y, h: 160, tipo: 'orario' });
    y += 160 + 10;
  }
  const altezzaProfilo = y + 18;
  profilo.attr('height', altezzaProfilo);

  let larghezza = 800;
  let sinistra = 110;
  const destra = 40;  // room for the scales of the step values
  const x0 = d3.scaleLinear().domain([0, fine]);
  let x = x0.copy();

  const strati = {};
  const ritaglio = profilo.append('clipPath').attr('id', 'ritaglio').append('rect').attr('y', 0).attr('height', altezzaProfilo);
  for (const nome of ['fondi', 'griglia', 'oggetti', 'etichette', 'assi', 'cursore']) {
    strati[nome] = profilo.append('g').attr('class', `strato_${nome}`);
  }
  // What is drawn along the distance stays between the margins.
  for (const nome of ['griglia', 'oggetti', 'etichette']) strati[nome].attr('clip-path', 'url(#ritaglio)');
  const cursore = strati.cursore.append('line').attr('class', 'cursore').attr('y1', 18).attr('y2', altezzaProfilo - 16).style('display', 'none');

  // ---- Zoom -----------------------------------------------------------

  const zoom = d3.zoom().on('zoom', (e) => {
    x = e.transform.rescaleX(x0);
    disegna();
  }).on('end', scriviIndirizzo);

  // Sizes are read here only, when the window changes: reading them while
  // drawing would make the browser lay the page out again each time.
  let mappaLarga = 600, mappaAlta = 260;
  function misura() {
    mappaLarga = mappa.node().clientWidth || 600;
    mappaAlta = mappa.node().clientHeight || 260;
    larghezza = Math.max(300, profilo.node().clientWidth || 800);
    sinistra = larghezza < 600 ? 78 : 110;
    x0.range([sinistra, larghezza - destra]);
    ritaglio.attr('x', sinistra).attr('width', larghezza - destra - sinistra);
    profilo.attr('viewBox', `0 0 ${larghezza} ${altezzaProfilo}`);
    zoom.scaleExtent([1, fine / minimaVista])
      .extent([[sinistra, 0], [larghezza - destra, altezzaProfilo]])
      .translateExtent([[sinistra, 0], [larghezza - destra, altezzaProfilo]]);
  }

  // Shows metres a to b (kept within the route and no closer than one cell).
  function vaiA(a, b) {
    if (b < a) [a, b] = [b, a];
    if (b - a < minimaVista) { const c = (a + b) / 2; a = c - minimaVista / 2; b = c + minimaVista / 2; }
    a = Math.max(0, a); b = Math.min(fine, b);
    const k = fine / (b - a);
    const t = d3.zoomIdentity.translate(sinistra - k * x0(a), 0).scale(k);
    profilo.call(zoom.transform, t);
  }
  const dominio = () => x.domain();
  function zoomDi(fattore) {
    const [a, b] = dominio();
    const c = (a + b) / 2, mezza = (b - a) / 2 / fattore;
    vaiA(c - mezza, c + mezza);
  }
  function sposta(frazione) {
    const [a, b] = dominio();
    let d = (b - a) * frazione;
    if (a + d < 0) d = -a;
    if (b + d > fine) d = fine - b;
    vaiA(a + d, b + d);
  }

  // ---- Address ----------------------------------------------------------

  // "104.2-112.8" (km, either order, comma or point), or one km: a km around it.
  function leggiTratto(testo) {
    const t = testo.trim().replace(/,/g, '.');
    let r = t.match(/^(-?\d+(?:\.\d*)?)\s*(?:-|\u2013|to)\s*(-?\d+(?:\.\d*)?)$/);
    if (r) return [parseFloat(r[1]) * 1000, parseFloat(r[2]) * 1000];
    r = t.match(/^(-?\d+(?:\.\d*)?)$/);
    if (r) { const m = parseFloat(r[1]) * 1000; return [m - 500, m + 500]; }
    return null;
  }
  // Written a moment after the view stops changing: browsers limit how often
  // a page may rewrite its address.
  let attesaIndirizzo = null;
  function scriviIndirizzo() {
    clearTimeout(attesaIndirizzo);
    attesaIndirizzo = setTimeout(() => {
      const [a, b] = dominio();
      const h = `#km=${testoKm(a)}-${testoKm(b)}`;
      if (location.hash !== h) history.replaceState(null, '', h);
    }, 150);
  }
  // An address the page cannot read (a broken escape, no km, a stretch off
  // the route) leaves the whole route in view and a note that says so: the
  // address is the reader's to type, and nothing in it may stop the page.
  function trattoDellIndirizzo(hash) {
    const r = hash.match(/^#km=(.*)$/s);
    if (!r) return null;
    let testo;
    try { testo = decodeURIComponent(r[1]); } catch { return null; }
    const t = leggiTratto(testo);
    if (!t || !t.every(Number.isFinite)) return null;
    const [a, b] = t[0] <= t[1] ? t : [t[1], t[0]];
    return b > 0 && a < fine ? [a, b] : null;
  }
  function notaIndirizzo(testo) {
    const vecchia = document.getElementById('nota_indirizzo');
    if (vecchia) vecchia.remove();
    if (testo) document.getElementById('note').append(el('li', { role: 'note', id: 'nota_indirizzo' }, testo));
  }
  // The address is taken from the event: the view's own delayed write may
  // have replaced location.hash between the reader's change and this call.
  function leggiIndirizzo(e) {
    const hash = e && e.newURL ? new URL(e.newURL).hash : location.hash;
    const tratto = trattoDellIndirizzo(hash);
    const vuoto = hash === '' || hash === '#';
    notaIndirizzo(tratto || vuoto ? null
      : `The address "${hash}" names no stretch of this route (write it as #km=104.2-112.8): the whole route is shown.`);
    if (tratto) vaiA(tratto[0], tratto[1]);
    else vaiA(0, fine);
  }

  // ---- Drawing the profile --------------------------------------------

  const visibili = (lista, a, b) => lista.filter((o) => o.a >= a && o.da <= b);
  const simboli = {
    triangolo: d3.symbolTriangle, quadrato: d3.symbolSquare, rombo: d3.symbolDiamond,
    rombo_vuoto: d3.symbolDiamond, cerchio: d3.symbolCircle, croce: d3.symbolCross, stella: d3.symbolStar,
  };
  const forma = (chiave, area) => d3.symbol().type(simboli[legenda.get(chiave).forma] || d3.symbolSquare).size(area)();

  function disegnaAssi() {
    const [a, b] = dominio();
    const quante = Math.max(2, Math.floor((larghezza - sinistra) / 90));
    const segni = x.ticks(quante);
    const passo = segni.length > 1 ? segni[1] - segni[0] : b - a;
    const cifre = Math.max(0, Math.min(3, Math.ceil(-Math.log10(passo / 1000))));
    const formato = (m) => km(m, cifre);
    strati.assi.selectAll('*').remove();
    strati.assi.append('g').attr('class', 'asse').attr('transform', 'translate(0,22)')
      .call(d3.axisTop(x).tickValues(segni).tickFormat(formato));
    strati.assi.append('g').attr('class', 'asse').attr('transform', `translate(0,${altezzaProfilo - 18})`)
      .call(d3.axisBottom(x).tickValues(segni).tickFormat(formato));
    strati.assi.append('text').attr('class', 'unita').attr('x', 6).attr('y', 14).text('km');
    strati.griglia.selectAll('*').remove();
    strati.griglia.append('g').attr('class', 'griglia').attr('transform', 'translate(0,22)')
      .call(d3.axisTop(x).tickValues(segni).tickSize(-(altezzaProfilo - 40)).tickFormat(''));
    // The cells themselves, once they are wide enough to be told apart.
    if (x(M) - x(0) >= 6) {
      const celleVisibili = d3.range(Math.floor(a / M), Math.ceil(b / M) + 1);
      strati.griglia.append('g').selectAll('line').data(celleVisibili).join('line')
        .attr('class', 'cella_visibile').attr('x1', (i) => x(i * M)).attr('x2', (i) => x(i * M))
        .attr('y1', 24).attr('y2', altezzaProfilo - 20);
    }
  }

  function disegnaFondi() {
    strati.fondi.selectAll('*').remove();
    for (const r of righe) {
      strati.fondi.append('rect').attr('class', 'corsia_fondo').attr('x', sinistra).attr('y', r.y)
        .attr('width', larghezza - destra - sinistra).attr('height', r.h);
      const t = strati.fondi.append('text').attr('class', 'nome_corsia').attr('x', 6).attr('y', r.y + Math.min(r.h / 2 + 4, 16));
      t.text(r.titolo);
      if (r.unita) strati.fondi.append('text').attr('class', 'unita').attr('x', 6).attr('y', r.y + 30).text(`(${r.unita})`);
    }
  }

  // Labels along a lane, left to right, each on the first of its rows where
  // it overlaps no label already placed; a label with no room is left out.
  // Widths are measured on a canvas in the labels' own font, which costs no
  // layout of the page.
  const misuratore = document.createElement('canvas').getContext('2d');
  const caratteri = new Map();
  function larghezzaTesto(testo, classe) {
    if (!caratteri.has(classe)) {
      const prova = strati.etichette.append('text').attr('class', `etichetta ${classe}`);
      const stile = getComputedStyle(prova.node());
      caratteri.set(classe, `${stile.fontWeight} ${stile.fontSize} ${stile.fontFamily}`);
      prova.remove();
    }
    misuratore.font = caratteri.get(classe);
    return misuratore.measureText(testo).width;
  }
  function etichette(gruppo, lista, dove, yBase, righeEtichetta, classe = '') {
    const fine_riga = new Array(righeEtichetta).fill(-Infinity);
    for (const o of lista) {
      if (!o.etichetta) continue;
      const largo = larghezzaTesto(o.etichetta, classe) + 8;
      const inizio = Math.max(Math.min(x(dove(o)) - largo / 2, larghezza - destra - largo), sinistra);
      const riga = fine_riga.findIndex((f) => f < inizio);
      if (riga < 0) continue;
      fine_riga[riga] = inizio + largo;
      gruppo.append('text').attr('class', `etichetta ${classe}`).attr('x', inizio + 4).attr('y', yBase + riga * 13).text(o.etichetta);
    }
  }

  function disegnaOggetti() {
    const [a, b] = dominio();
    strati.oggetti.selectAll('*').remove();
    strati.etichette.selectAll('*').remove();
    const larghezzaCella = x(M) - x(0);
    for (const r of righe) {
      const g = strati.oggetti.append('g').attr('data-corsia', r.chiave);
      if (r.tipo === 'gradino') { disegnaGradino(g, r, a, b); continue; }
      if (r.tipo === 'orario') { disegnaOrario(g, r, a, b); continue; }
      const lista = visibili(dati[r.chiave], a, b);
      if (r.chiave === 'stazioni') {
        g.selectAll('rect').data(lista).join('rect').attr('class', 'oggetto stazione')
          .attr('x', (o) => x(Math.max(o.da, a - 1))).attr('y', r.y + r.h - 12)
          .attr('width', (o) => Math.max(2, x(Math.min(o.a, b + 1)) - x(Math.max(o.da, a - 1))))
          .attr('height', 9).attr('fill', colore('area_stazione'));
        const fermate = lista.filter((o) => o.fermata !== null);
        g.selectAll('path').data(fermate).join('path').attr('class', 'oggetto fermata')
          .attr('transform', (o) => `translate(${x(o.fermata * M + M / 2)},${r.y + r.h - 7.5})`)
          .attr('d', forma('fermata', 60)).attr('fill', colore('fermata'));
        // The chosen station's name first, so that it always finds room.
        const ordine = (o) => (o === scelto ? -Infinity : o.posizione);
        etichette(strati.etichette, lista.slice().sort((p, q) => ordine(p) - ordine(q)), (o) => Math.max(Math.max(o.da, a), Math.min(o.posizione, Math.min(o.a, b))), r.y + 13, 3, 'etichetta_stazione');
        continue;
      }
      const estesi = lista.filter((o) => o.cella === undefined);
      g.selectAll('rect.esteso').data(estesi).join('rect').attr('class', 'oggetto esteso')
        .attr('x', (o) => x(Math.max(o.da, a - 1))).attr('y', r.y + 3)
        .attr('width', (o) => Math.max(3, x(Math.min(o.a, b + 1)) - x(Math.max(o.da, a - 1))))
        .attr('height', r.h - 6).attr('fill', (o) => colore(o.chiave)).attr('fill-opacity', 0.55)
        .attr('stroke', (o) => colore(o.chiave));
      const puntuali = lista.filter((o) => o.cella !== undefined);
      if (larghezzaCella >= 4) {
        g.selectAll('rect.cella').data(puntuali).join('rect').attr('class', 'cella')
          .attr('x', (o) => x(o.da)).attr('width', larghezzaCella).attr('y', r.y + 1).attr('height', r.h - 2)
          .attr('fill', (o) => colore(o.chiave)).attr('fill-opacity', 0.18).style('pointer-events', 'none');
      }
      const area = r.h >= 28 ? 90 : 70;
      const etichettate = b - a <= 20000;
      g.selectAll('path').data(puntuali).join('path').attr('class', (o) => `oggetto ${o.chiave}`)
        .attr('transform', (o) => `translate(${x(o.da + M / 2)},${r.y + (etichettate ? 10 : r.h / 2)})`)
        .attr('d', (o) => forma(o.chiave, area))
        .attr('fill', (o) => (legenda.get(o.chiave).forma === 'rombo_vuoto' ? '#fff' : colore(o.chiave)))
        .attr('stroke', (o) => colore(o.chiave)).attr('stroke-width', 1.2);
      if (etichettate) {
        etichette(strati.etichette, lista, (o) => o.da + Math.min(o.a - o.da, M) / 2, r.y + r.h - 3, 1);
      }
    }
    strati.oggetti.selectAll('.oggetto').classed('scelto', (o) => o === scelto);
  }

  function disegnaGradino(g, r, a, b) {
    const ys = d3.scaleLinear().domain([r.g.minimo, r.g.massimo]).range([r.y + r.h - 4, r.y + 4]);
    const prima = Math.max(0, Math.floor(a / M));
    const ultima = Math.min(celle - 1, Math.ceil(b / M));
    const punti = [];
    for (let i = prima; i <= ultima; ++i) {
      if (i === prima || r.g.reale[i] !== r.g.reale[i - 1]) punti.push([i * M, r.g.reale[i]]);
    }
    if (punti.length) punti.push([(ultima + 1) * M, r.g.reale[ultima]]);
    g.append('line').attr('class', 'zero').attr('x1', sinistra).attr('x2', larghezza - destra).attr('y1', ys(0)).attr('y2', ys(0));
    const linea = d3.line().x((p) => x(p[0])).y((p) => ys(p[1])).curve(d3.curveStepAfter);
    g.append('path').attr('class', 'gradino').attr('stroke', colore(r.chiave)).attr('d', linea(punti));
    const asse = strati.assi.append('g').attr('class', 'asse').attr('transform', `translate(${larghezza - destra},0)`);
    asse.call(d3.axisRight(ys).ticks(r.h > 55 ? 4 : 2).tickSizeOuter(0));
  }

  // The time-distance graph: the timetable's points joined as it gives them
  // (solid) and, from each timed station, the fastest run the speeds in
  // force allow (dashed), time running downwards. The time scale spans what
  // is on view, so it zooms with the distance. A stretch scheduled below its
  // least time is shaded; pointing at a stretch describes it.
  const hhmm = (t) => {
    const s = ((Math.round(t) % 86400) + 86400) % 86400;
    return `${String(Math.floor(s / 3600)).padStart(2, '0')}:${String(Math.floor(s / 60) % 60).padStart(2, '0')}`;
  };
  function traLinee(punti, m) {
    if (!punti.length || m < punti[0][0] || m > punti[punti.length - 1][0]) return null;
    const k = Math.max(1, d3.bisectLeft(punti.map((p) => p[0]), m));
    const [m0, t0] = punti[k - 1], [m1, t1] = punti[Math.min(k, punti.length - 1)];
    return m1 === m0 ? t0 : t0 + ((t1 - t0) * (m - m0)) / (m1 - m0);
  }
  const puntiOrario = orario.fermate.map((f) => [f.metro, f.secondi]);
  for (const t of orario.tratte) t.punti = t.corsa.map(([m, s]) => [m, t.inizio + s]);
  function disegnaOrario(g, r, a, b) {
    const tratte = visibili(orario.tratte, a, b);
    let t0 = Infinity, t1 = -Infinity;
    const prendi = (t) => { if (t !== null) { t0 = Math.min(t0, t); t1 = Math.max(t1, t); } };
    for (const linea of [puntiOrario, ...tratte.map((t) => t.punti)]) {
      for (const [m, t] of linea) if (m >= a && m <= b) prendi(t);
      prendi(traLinee(linea, Math.max(a, linea[0][0])));
      prendi(traLinee(linea, Math.min(b, linea[linea.length - 1][0])));
    }
    const chiave = strati.fondi.append('g').attr('class', 'chiave_orario');
    chiave.append('line').attr('class', 'linea_orario').attr('x1', 6).attr('x2', 26).attr('y1', r.y + 38).attr('y2', r.y + 38);
    chiave.append('text').attr('class', 'unita').attr('x', 30).attr('y', r.y + 42).text('timetable');
    chiave.append('line').attr('class', 'corsa_minima').attr('x1', 6).attr('x2', 26).attr('y1', r.y + 54).attr('y2', r.y + 54);
    chiave.append('text').attr('class', 'unita').attr('x', 30).attr('y', r.y + 58).text('fastest');
    chiave.append('text').attr('class', 'unita').attr('x', 6).attr('y', r.y + 74).text('time \u2193');
    if (!Number.isFinite(t0)) return;
    if (t1 - t0 < 60) { const c = (t0 + t1) / 2; t0 = c - 30; t1 = c + 30; }
    const ys = d3.scaleLinear().domain([t0, t1]).range([r.y + 8, r.y + r.h - 8]);
    const linea = d3.line().x((p) => x(p[0])).y((p) => ys(p[1]));
    g.selectAll('rect').data(tratte).join('rect')
      .attr('class', (t) => `oggetto tratta_orario${t.impossibile ? ' impossibile' : ''}`)
      .attr('x', (t) => x(Math.max(t.da, a - 1))).attr('y', r.y + 1)
      .attr('width', (t) => Math.max(2, x(Math.min(t.a, b + 1)) - x(Math.max(t.da, a - 1))))
      .attr('height', r.h - 2);
    g.selectAll('path.corsa_minima').data(tratte).join('path').attr('class', 'corsa_minima').attr('d', (t) => linea(t.punti));
    g.append('path').attr('class', 'linea_orario').attr('d', linea(puntiOrario));
    const qui = orario.fermate.filter((f) => f.metro >= a - 1 && f.metro <= b + 1);
    g.selectAll('circle').data(qui).join('circle').attr('class', 'punto_orario')
      .attr('cx', (f) => x(f.metro)).attr('cy', (f) => ys(f.secondi)).attr('r', 3.5);
    // A time near the right edge stands to the left of its point.
    for (const f of qui) {
      const aSinistra = x(f.metro) > larghezza - destra - 40;
      strati.etichette.append('text').attr('class', 'etichetta').attr('text-anchor', aSinistra ? 'end' : 'start')
        .attr('x', x(f.metro) + (aSinistra ? -5 : 5)).attr('y', ys(f.secondi) - 5).text(f.orario.slice(0, 5));
    }
    // Ticks on whole minutes: the smallest step that gives at most four.
    const passo = [60, 120, 300, 600, 900, 1800, 3600, 7200, 14400].find((p) => (t1 - t0) / p <= 4) || 86400;
    const segni = d3.range(Math.ceil(t0 / passo) * passo, t1 + 1, passo);
    strati.assi.append('g').attr('class', 'asse').attr('transform', `translate(${larghezza - destra},0)`)
      .call(d3.axisRight(ys).tickValues(segni).tickFormat(hhmm).tickSizeOuter(0));
  }

  // ---- Drawing the plan ------------------------------------------------

  let proiezione = null;  // metres of the plan drawn, with their places on screen
  function disegnaMappa() {
    const w = mappaLarga, h = mappaAlta;
    mappa.attr('viewBox', `0 0 ${w} ${h}`);
    mappa.selectAll('*').remove();
    if (!piano) {
      mappa.style('height', '3rem');
      mappa.append('text').attr('class', 'senza_piano').attr('x', 12).attr('y', 28)
        .text('No line geometry file: only the profile is drawn.');
      proiezione = null;
      return;
    }
    const ultimo = Math.min(piano.ultimo, Math.max(dati.lunghezza, 1));
    const [a, b] = dominio();
    const da = metroPiano(Math.max(0, a)), fino = Math.min(ultimo, metroPiano(b));
    // The stretch on view decides the frame; a short one gets some room round it.
    const passoVista = Math.max(1, Math.floor((fino - da) / 1000));
    let minx = Infinity, maxx = -Infinity, miny = Infinity, maxy = -Infinity;
    for (let m = da; m <= fino; m += passoVista) {
      if (!presente(m)) continue;
      minx = Math.min(minx, piano.x[m]); maxx = Math.max(maxx, piano.x[m]);
      miny = Math.min(miny, piano.y[m]); maxy = Math.max(maxy, piano.y[m]);
    }
    if (!Number.isFinite(minx)) { minx = 0; maxx = 1; miny = 0; maxy = 1; }
    const lato = Math.max(maxx - minx, maxy - miny, 150) * 1.15;
    const cx = (minx + maxx) / 2, cy = (miny + maxy) / 2;
    const s = Math.min((w - 20) / lato, (h - 20) / lato);
    const px = (m) => w / 2 + (piano.x[m] - cx) * s;
    const py = (m) => h / 2 - (piano.y[m] - cy) * s;
    const linea = d3.line().defined((m) => presente(m)).x(px).y(py).digits(1);
    const campioni = (p, q, passo) => {
      const r = d3.range(p, q, passo);
      r.push(q);
      return r;
    };
    // About a thousand points a line, which the map's width cannot tell from
    // more: the whole route thinned; round the stretch on view, finer; the
    // stretch itself finest, each metre once it is short enough.
    const grosso = Math.max(1, Math.floor(ultimo / 1000));
    const vicinoDa = Math.max(0, da - 3 * (fino - da) - 500), vicinoA = Math.min(ultimo, fino + 3 * (fino - da) + 500);
    const fineVicino = Math.max(1, Math.floor((vicinoA - vicinoDa) / 1000));
    mappa.append('path').attr('class', 'percorso_tutto').attr('d', linea(campioni(0, ultimo, grosso)));
    mappa.append('path').attr('class', 'percorso_tutto').attr('d', linea(campioni(vicinoDa, vicinoA, fineVicino)));
    const vista = campioni(da, Math.max(da, fino), passoVista);
    mappa.append('path').attr('class', 'percorso_vista').attr('d', linea(vista));
    mappa.append('path').attr('class', 'tratto_scelto');

    // Stations: a dot each, the name where it overlaps no other.
    const occupati = [];
    const dentro = (X, Y) => X >= -20 && X <= w + 20 && Y >= -20 && Y <= h + 20;
    const punti = dati.stazioni.map((o) => ({ o, m: metroPiano(o.posizione) })).filter((p) => presente(p.m) && p.m <= ultimo && dentro(px(p.m), py(p.m)));
    for (const p of punti) occupati.push([px(p.m) - 5, py(p.m) - 5, px(p.m) + 5, py(p.m) + 5]);
    mappa.append('g').selectAll('circle').data(punti).join('circle').attr('class', 'punto_mappa oggetto')
      .attr('cx', (p) => px(p.m)).attr('cy', (p) => py(p.m)).attr('r', 4.5);
    const nomi = mappa.append('g');
    for (const p of punti) {
      const largo = p.o.nome.length * 6.2;
      for (const [dx, dy] of [[8, 4], [-8, 4], [8, -9], [-8, -9], [8, 17], [-8, 17]]) {
        const x1 = dx > 0 ? px(p.m) + dx : px(p.m) + dx - largo;
        const r = [x1, py(p.m) + dy - 10, x1 + largo, py(p.m) + dy + 2];
        if (occupati.some((o) => r[0] < o[2] && o[0] < r[2] && r[1] < o[3] && o[1] < r[3])) continue;
        occupati.push(r);
        nomi.append('text').attr('class', 'nome_mappa').attr('x', x1).attr('y', py(p.m) + dy).text(p.o.nome);
        break;
      }
    }
    // A scale bar: 1, 2 or 5 times a power of ten, about a fifth of the width.
    const voluto = w / 5 / s;
    const dieci = Math.pow(10, Math.floor(Math.log10(voluto)));
    const barra = [1, 2, 5, 10].map((f) => f * dieci).filter((v) => v <= voluto).pop() || dieci;
    const gb = mappa.append('g').attr('class', 'scala_mappa');
    gb.append('line').attr('x1', 10).attr('x2', 10 + barra * s).attr('y1', h - 10).attr('y2', h - 10).attr('stroke', '#555').attr('stroke-width', 2);
    gb.append('text').attr('x', 10).attr('y', h - 15).text(barra >= 1000 ? `${barra / 1000} km` : `${barra} m`);
    mappa.append('circle').attr('class', 'cursore_mappa').attr('r', 6).style('display', 'none');

    // The search tree of the points drawn is built when the plan is first pointed at.
    let albero = null;
    const trova = (X, Y) => {
      if (!albero) albero = d3.quadtree().x(px).y(py).addAll(campioni(vicinoDa, vicinoA, fineVicino).concat(vista).filter(presente));
      return albero.find(X, Y, 40);
    };
    proiezione = { px, py, trova };
  }

  // ---- Pointing and highlighting -------------------------------------

  let scelto = null;  // the object whose description stays until another is chosen
  function segnaMetro(m) {
    if (m === null) { cursore.style('display', 'none'); mappa.select('.cursore_mappa').style('display', 'none'); return; }
    const [a, b] = dominio();
    cursore.style('display', m >= a && m <= b ? null : 'none').attr('x1', x(m)).attr('x2', x(m));
    if (proiezione && presente(metroPiano(m))) {
      const p = metroPiano(m);
      mappa.select('.cursore_mappa').style('display', null).attr('cx', proiezione.px(p)).attr('cy', proiezione.py(p));
    }
  }
  function segnaTratto(o) {
    const t = mappa.select('.tratto_scelto');
    if (!o || !proiezione) { t.attr('d', null); return; }
    const da = metroPiano(Math.max(0, o.da)), a = metroPiano(Math.max(o.a, o.da + 1));
    const passo = Math.max(1, Math.floor((a - da) / 500));
    const r = d3.range(da, a, passo).concat([a]).filter(presente);
    t.attr('d', d3.line().x(proiezione.px).y(proiezione.py)(r));
  }
  function indica(o, m) {
    segnaMetro(m);
    segnaTratto(o && o.a - o.da > M ? o : null);
    mostra(o ? descriviOggetto(o) : descriviMetro(m));
  }

  profilo.on('pointermove', (e) => {
    const [px] = d3.pointer(e);
    if (px < sinistra) return;
    const m = x.invert(px);
    const o = d3.select(e.target).classed('oggetto') ? d3.select(e.target).datum() : null;
    if (o) indica(o, o.da + Math.min(o.a - o.da, M) / 2);
    else if (!scelto) indica(null, m);
    else segnaMetro(m);
  });
  profilo.on('pointerleave', () => { if (!scelto) segnaMetro(null); });
  profilo.on('click', (e) => {
    const o = d3.select(e.target).classed('oggetto') ? d3.select(e.target).datum() : null;
    scelto = o && o !== scelto ? o : null;
    strati.oggetti.selectAll('.oggetto').classed('scelto', (q) => q === scelto);
    if (scelto) indica(scelto, scelto.da);
  });
  mappa.on('pointermove', (e) => {
    if (!proiezione) return;
    const [px, py] = d3.pointer(e);
    const m = proiezione.trova(px, py);
    if (m === undefined) return;
    segnaMetro(m);
    if (!scelto) mostra(descriviMetro(m));
  });
  mappa.on('click', (e) => {
    if (!proiezione) return;
    const [px, py] = d3.pointer(e);
    const m = proiezione.trova(px, py);
    if (m === undefined) return;
    const [a, b] = dominio();
    vaiA(m - (b - a) / 2, m + (b - a) / 2);
  });

  // ---- Station list, search field, keys -------------------------------

  const elenco = document.getElementById('stazioni');
  const bottoni = [];
  for (const o of dati.stazioni.slice().sort((p, q) => p.posizione - q.posizione)) {
    const b = el('button', { type: 'button', 'data-record': o.record }, el('span', null, o.nome), el('span', { class: 'km' }, km(o.posizione, 1)));
    b.addEventListener('click', () => mostraStazione(o));
    bottoni.push([b, o]);
    elenco.append(el('li', null, b));
    document.getElementById('nomi_stazioni').append(el('option', { value: o.nome }));
  }
  function mostraStazione(o) {
    vaiA(Math.min(o.da, o.posizione) - 1000, Math.max(o.a, o.posizione) + 1000);
    scelto = o;
    indica(o, o.posizione);
    strati.oggetti.selectAll('.oggetto').classed('scelto', (q) => q === scelto);
  }

  const errore = document.getElementById('errore_ricerca');
  document.getElementById('cerca').addEventListener('submit', (e) => {
    e.preventDefault();
    const testo = document.getElementById('dove').value;
    errore.textContent = '';
    const tratto = leggiTratto(testo);
    if (tratto) { vaiA(tratto[0], tratto[1]); return; }
    const cercato = testo.trim().toLowerCase();
    const uguali = dati.stazioni.filter((o) => o.nome.toLowerCase() === cercato);
    const simili = dati.stazioni.filter((o) => o.nome.toLowerCase().includes(cercato));
    const trovate = uguali.length ? uguali : simili;
    if (cercato && trovate.length) mostraStazione(trovate[0]);
    else errore.textContent = `No km and no station called "${testo}".`;
  });

  document.getElementById('piu').addEventListener('click', () => zoomDi(2));
  document.getElementById('meno').addEventListener('click', () => zoomDi(0.5));
  document.getElementById('sinistra').addEventListener('click', () => sposta(-0.25));
  document.getElementById('destra').addEventListener('click', () => sposta(0.25));
  document.getElementById('tutto').addEventListener('click', () => vaiA(0, fine));
  profilo.on('dblclick.zoom', null).on('dblclick', () => vaiA(0, fine));
  document.addEventListener('keydown', (e) => {
    if (e.target.closest && e.target.closest('input, textarea, select')) return;
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    const azioni = {
      '+': () => zoomDi(2), '=': () => zoomDi(2), '-': () => zoomDi(0.5), '_': () => zoomDi(0.5),
      ArrowLeft: () => sposta(-0.25), ArrowRight: () => sposta(0.25), Home: () => vaiA(0, fine),
    };
    if (azioni[e.key]) { e.preventDefault(); azioni[e.key](); }
  });
  window.addEventListener('hashchange', leggiIndirizzo);

  // ---- Notes, legend, start ---------------------------------------------

  const note = document.getElementById('note');
  for (const n of dati.note) note.append(el('li', { role: 'note' }, n));
  const listaLegenda = document.getElementById('legenda');
  for (const v of dati.legenda) {
    const s = d3.create('svg').attr('width', 22).attr('height', 14).attr('aria-hidden', 'true');
    if (v.forma === 'fascia') s.append('rect').attr('x', 1).attr('y', 3).attr('width', 20).attr('height', 8).attr('fill', v.colore).attr('fill-opacity', 0.7);
    else if (v.forma === 'linea') s.append('line').attr('x1', 1).attr('x2', 21).attr('y1', 7).attr('y2', 7).attr('stroke', v.colore).attr('stroke-width', 2);
    else s.append('path').attr('transform', 'translate(11,7)').attr('d', forma(v.chiave, 70)).attr('fill', v.forma === 'rombo_vuoto' ? '#fff' : v.colore).attr('stroke', v.colore);
    listaLegenda.append(el('li', null, s.node(), v.testo));
  }

  function disegna() {
    const [a, b] = dominio();
    disegnaFondi();
    disegnaAssi();
    disegnaOggetti();
    disegnaMappa();
    document.getElementById('vista_km').textContent = `km ${km(a)} to ${km(b)} (${km(b - a)} km on view)`;
    for (const [bottone, o] of bottoni) bottone.classList.toggle('in_vista', o.posizione >= a && o.posizione <= b);
    if (scelto) segnaTratto(scelto.a - scelto.da > M ? scelto : null);
  }

  misura();
  profilo.call(zoom);
  profilo.on('dblclick.zoom', null);
  leggiIndirizzo();
  const osservatore = new ResizeObserver(() => {
    const [a, b] = dominio();
    misura();
    vaiA(a, b);
  });
  osservatore.observe(document.getElementById('riquadro_profilo'));
  osservatore.observe(document.getElementById('mappa'));
  document.documentElement.dataset.pronta = '1';
  performance.mark('vista_interattiva');
})();
