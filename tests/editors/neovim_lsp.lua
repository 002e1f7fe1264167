-- Neovim as the language server's client: opens the carried texts (the line
-- text with a keyword misspelt), waits for the server's diagnostic, asks
-- for a hover, completion and the service text's outline, and writes what
-- it received to the report file; it ends with status 0 when every answer
-- came as expected, 1 otherwise. The server is started and the texts read
-- by the README's configuration. Arguments through the environment:
-- LEGGIMI (the README), CARTELLA (the texts' folder), RESOCONTO (the
-- report); the tool is on the PATH.
local cartella = os.getenv('CARTELLA')
local resoconto = assert(io.open(os.getenv('RESOCONTO'), 'w'))
local fallito = false

local function scrivi(...)
  resoconto:write(table.concat({ ... }, ' '), '\n')
  resoconto:flush()
end

local function controlla(condizione, cosa)
  scrivi(condizione and 'OK' or 'FAILED', cosa)
  if not condizione then fallito = true end
end

local function fine()
  resoconto:close()
  if fallito then vim.cmd('cquit 1') else vim.cmd('qa!') end
end

-- The README's lines for Neovim, as an author puts them in init.lua.
local function configurazione_del_leggimi()
  local testo = assert(io.open(os.getenv('LEGGIMI'))):read('*a')
  local blocco = testo:match('## In the editor.-```lua\n(.-)```')
  assert(blocco, 'the README has no Lua block under "In the editor"')
  assert(loadstring(blocco))()
end

-- The status the server ends with, seen through the client the README's
-- lines start.
local uscita = nil
local avvia = vim.lsp.start_client
vim.lsp.start_client = function(config)
  config.on_exit = function(codice) uscita = codice end
  return avvia(config)
end

local ok, errore = pcall(function()
  configurazione_del_leggimi()
  vim.cmd('edit ' .. cartella .. '/Alvena_Brisco2_linea.txt')
  local linea = vim.api.nvim_get_current_buf()
  local cliente = vim.g.scenario_lsp
  controlla(cliente ~= nil, 'the server started')
  controlla(vim.bo.fileencoding == 'cp1252', 'the text was read as Windows-1252')

  vim.wait(20000, function() return #vim.diagnostic.get(linea) > 0 end, 50)
  local diagnostiche = vim.diagnostic.get(linea)
  local sulla_riga = nil
  for _, d in ipairs(diagnostiche) do
    scrivi('DIAGNOSTIC', tostring(d.lnum + 1) .. ':' .. tostring(d.col + 1), d.message)
    if d.lnum == 11 then sulla_riga = d end
  end
  controlla(sulla_riga ~= nil, 'a diagnostic on line 12, the misspelt keyword')
  controlla(sulla_riga ~= nil and sulla_riga.severity == vim.diagnostic.severity.ERROR,
    'an error')

  local hover = vim.lsp.buf_request_sync(linea, 'textDocument/hover', {
    textDocument = { uri = vim.uri_from_bufnr(linea) },
    position = { line = 12, character = 13 },
  }, 10000)
  local testo = ''
  for _, r in pairs(hover or {}) do
    if r.result then testo = r.result.contents.value end
  end
  scrivi('HOVER', (testo:gsub('\n', ' | ')))
  controlla(testo:find('gradient change', 1, true) ~= nil, 'the hover names the row')
  controlla(testo:find('(m)', 1, true) ~= nil, 'the hover gives the unit')

  local completamento = vim.lsp.buf_request_sync(linea, 'textDocument/completion', {
    textDocument = { uri = vim.uri_from_bufnr(linea) },
    position = { line = 12, character = 0 },
  }, 10000)
  local etichette = {}
  for _, r in pairs(completamento or {}) do
    for _, v in ipairs(r.result or {}) do etichette[v.label] = true end
  end
  for _, parola in ipairs({ 'pendenza', 'lunghezza percorso', 'cartello indicatore', '[curve]' }) do
    controlla(etichette[parola] ~= nil, 'completion offers ' .. parola)
  end

  vim.cmd('edit ' .. cartella .. '/Alvena_Brisco2_57291-.txt')
  local servizio = vim.api.nvim_get_current_buf()
  local simboli = vim.lsp.buf_request_sync(servizio, 'textDocument/documentSymbol', {
    textDocument = { uri = vim.uri_from_bufnr(servizio) },
  }, 10000)
  local stazioni = 0
  for _, r in pairs(simboli or {}) do
    for _, s in ipairs(r.result or {}) do
      scrivi('SECTION', s.name)
      for _, f in ipairs(s.children or {}) do
        scrivi('STATION', f.name, f.detail)
        if f.detail:find('km', 1, true) then stazioni = stazioni + 1 end
      end
    end
  end
  controlla(stazioni > 0, 'the outline holds the stations with their km')

  -- The fix: the diagnostic goes.
  vim.api.nvim_set_current_buf(linea)
  local riga = vim.api.nvim_buf_get_lines(linea, 11, 12, false)[1]
  vim.api.nvim_buf_set_lines(linea, 11, 12, false, { (riga:gsub('pendenzza', 'pendenza')) })
  vim.wait(20000, function()
    for _, d in ipairs(vim.diagnostic.get(linea)) do
      if d.lnum == 11 then return false end
    end
    return true
  end, 50)
  local resta = false
  for _, d in ipairs(vim.diagnostic.get(linea)) do
    if d.lnum == 11 then resta = true end
  end
  controlla(not resta, 'the diagnostic is gone after the fix')

  vim.lsp.stop_client(cliente)
  vim.wait(5000, function() return uscita ~= nil end, 50)
  scrivi('EXIT', tostring(uscita))
  controlla(uscita == 0, 'the server ended with status 0 on shutdown and exit')
end)
if not ok then
  scrivi('FAILED', tostring(errore))
  fallito = true
end
fine()
