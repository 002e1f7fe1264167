// What the Windows side of the window and file layers share: texts between
// the program's UTF-8 and the system's UTF-16, the system's reason for a
// failure, and the wait on a file another program holds open. Only the
// *_win32.cpp files include it.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

// UTF-8 to UTF-16 and back; an ill-formed sequence becomes U+FFFD.
std::wstring in_utf16(std::string_view testo);
std::string in_utf8(std::wstring_view testo);

// The system's words for an error code, without the final period and line
// end ("Access denied").
std::string motivo_sistema(DWORD codice);

// A path as the messages give it: UTF-8, with the system's separators.
std::string nome_di(const std::filesystem::path& percorso);

// Errors of a file another program holds open without sharing it.
bool trattenuto(DWORD codice);

// How long a file held by another program is waited for before the step
// fails: long enough for an editor's save or the simulator's load, short
// enough not to look hung.
inline constexpr std::chrono::milliseconds attesa_file_trattenuto{3000};
inline constexpr std::chrono::milliseconds pausa_file_trattenuto{100};

// The message of a file still held once the wait is over.
std::string messaggio_trattenuto(const std::string& nome, const char* cosa);
