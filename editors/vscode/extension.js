// The editor side of `scenario lsp`: starts the author's tool as a language
// server over standard input and output for the line and service texts, and
// stops it with the editor. Everything else (the check, help, completion,
// the outline, formatting) is the server's.
'use strict';

const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let cliente;

function activate(context) {
  const comando = vscode.workspace.getConfiguration('scenario').get('server.path') || 'scenario';
  const server = { command: comando, args: ['lsp'] };
  cliente = new LanguageClient(
    'scenario',
    'Scenario texts',
    { run: server, debug: server },
    {
      documentSelector: [
        { scheme: 'file', language: 'scenario-line' },
        { scheme: 'file', language: 'scenario-service' },
      ],
    },
  );
  context.subscriptions.push(cliente);
  return cliente.start();
}

function deactivate() {
  return cliente ? cliente.stop() : undefined;
}

module.exports = { activate, deactivate };
