/*
 * Reads, writes and deletes generic credentials in the Windows Credential Manager for
 * WindowsOperatingSystem. UTF-16 text is copied unit by unit into wide strings for the calls and
 * back out of the returned records.
 */
#include <windows.h>
// The Credential Manager after <windows.h>, which it builds on.
#include <wincred.h>

#include "platform/windows/windows_operating_system.h"

namespace nimo::platform::windows {
namespace {

// On Windows wchar_t is 16 bits wide, so each UTF-16 unit is copied unchanged.
std::wstring wide_copy(const std::u16string& text) { return {text.begin(), text.end()}; }

std::u16string text_of(const wchar_t* text) {
  std::u16string out;
  for (; *text != L'\0'; ++text) out.push_back(static_cast<char16_t>(*text));
  return out;
}

}  // namespace

bool WindowsOperatingSystem::write_credential(const GenericCredential& credential) {
  std::wstring target = wide_copy(credential.target);
  std::wstring user_name = credential.user_name ? wide_copy(*credential.user_name) : L"";

  CREDENTIALW record{};
  record.Flags = 0;
  record.Type = CRED_TYPE_GENERIC;
  // The record points into `target` and `user_name`, which outlive the CredWriteW call below.
  record.TargetName = target.data();
  record.Persist = credential.persist;
  // An absent user name is passed as null rather than as empty text.
  record.UserName = credential.user_name ? user_name.data() : nullptr;
  if (credential.blob) {
    // The caller's own buffer is handed over, so no further copy of the secret exists here.
    record.CredentialBlobSize = static_cast<DWORD>(credential.blob->size());
    // The record's blob field is a non-const pointer, hence the const_cast.
    record.CredentialBlob = const_cast<LPBYTE>(credential.blob->data());
  }
  return CredWriteW(&record, 0) != FALSE;
}

std::optional<GenericCredential> WindowsOperatingSystem::read_credential(
    const std::u16string& target) {
  const std::wstring wide_target = wide_copy(target);
  PCREDENTIALW record = nullptr;
  // CredReadW fails when no credential exists under the target, and that also gives nothing.
  if (!CredReadW(wide_target.c_str(), CRED_TYPE_GENERIC, 0, &record)) return std::nullopt;
  if (record == nullptr) return std::nullopt;

  GenericCredential credential;
  // When the record names no target, the one asked for is used.
  credential.target = record->TargetName ? text_of(record->TargetName) : target;
  if (record->UserName) credential.user_name = text_of(record->UserName);
  if (record->CredentialBlob) {
    credential.blob.emplace(record->CredentialBlob,
                            record->CredentialBlob + record->CredentialBlobSize);
    // The system's copy of the secret is wiped before it is handed back.
    SecureZeroMemory(record->CredentialBlob, record->CredentialBlobSize);
  }
  credential.persist = record->Persist;
  // Everything needed has been copied out of the record before CredFree releases it.
  CredFree(record);
  return credential;
}

bool WindowsOperatingSystem::delete_credential(const std::u16string& target) {
  const std::wstring wide_target = wide_copy(target);
  return CredDeleteW(wide_target.c_str(), CRED_TYPE_GENERIC, 0) != FALSE;
}

}  // namespace nimo::platform::windows
