/*
 * Converts texts between the program's UTF-8 and the system's UTF-16, turns an error code into the
 * system's English words for it, and tells which error codes mean a file is held by another
 * program. Each conversion calls the system twice: first with no buffer to learn the length, then
 * to fill a string of that length.
 */
#include "driver/sistema_win32.h"

std::wstring in_utf16(std::string_view testo) {
  // An empty text returns at once, so the system is never asked about a length of zero.
  if (testo.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), nullptr, 0);
  std::wstring r(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), r.data(), n);
  return r;
}

std::string in_utf8(std::wstring_view testo) {
  if (testo.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string r(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), r.data(), n,
                        nullptr, nullptr);
  return r;
}

std::string motivo_sistema(DWORD codice) {
  wchar_t* testo = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
  // `testo`, which is why it is freed with LocalFree below.
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, codice, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
      reinterpret_cast<wchar_t*>(&testo), 0, nullptr);
  std::string r = n > 0 ? in_utf8(std::wstring_view(testo, n)) : "";
  if (testo != nullptr) ::LocalFree(testo);
  // Trims the message's end: "Access is denied.\r\n" becomes "Access is denied".
  while (!r.empty() && (r.back() == '\n' || r.back() == '\r' || r.back() == '.' || r.back() == ' '))
    r.pop_back();
  // When the system has no words for the code, the message is "system error " followed by the
  // code's number.
  return r.empty() ? "system error " + std::to_string(codice) : r;
}

std::string nome_di(const std::filesystem::path& percorso) {
  return in_utf8(percorso.native());
}

bool trattenuto(DWORD codice) {
  // ERROR_ACCESS_DENIED is counted too; fallimento in scrittura_file_win32.cpp blames another
  // program for it only when tenuto_da_altri confirms a sharing violation.
  return codice == ERROR_SHARING_VIOLATION || codice == ERROR_LOCK_VIOLATION ||
         codice == ERROR_UNABLE_TO_REMOVE_REPLACED || codice == ERROR_ACCESS_DENIED;
}

std::string messaggio_trattenuto(const std::string& nome, const char* cosa) {
  return nome + ": another program holds the file open (the simulator or an editor?): " + cosa +
         "; close it there and run again";
}
