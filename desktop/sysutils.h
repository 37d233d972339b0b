#pragma once
// Run-time basics shared by every layer: the exception classes the programs raise
// and catch at their user-interface boundary, text conversions and the
// case-insensitive comparisons used for property, component and option names.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace desktop {

// UTF-8 <-> wide text. Wide text is UTF-16 on Windows and UTF-32 on Linux;
// invalid input bytes become U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// The root of the programs' own exceptions. Message is what an error box shows.
class Exception : public std::exception {
 public:
  explicit Exception(std::wstring message);
  const std::wstring& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return narrow_.c_str(); }

 private:
  std::wstring message_;
  std::string narrow_;
};

// The message of any exception, for error boxes: the wide message of ours, the
// UTF-8 text of a standard exception, or a generic text for anything else.
std::wstring ExceptionMessage(const std::exception& error);

class EConvertError : public Exception { using Exception::Exception; };
class EVariantTypeCastError : public EConvertError { using EConvertError::EConvertError; };
class EPropertyError : public Exception { using Exception::Exception; };
class EComponentError : public Exception { using Exception::Exception; };
class EInvalidOperation : public Exception { using Exception::Exception; };
class EOutOfResources : public Exception { using Exception::Exception; };
class EStreamError : public Exception { using Exception::Exception; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
class EResNotFound : public Exception { using Exception::Exception; };
class EZipException : public Exception { using Exception::Exception; };
class ERegistryException : public Exception { using Exception::Exception; };
class EIniFileException : public Exception { using Exception::Exception; };
class EInOutError : public Exception { using Exception::Exception; };
class EThread : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
class EOSError : public Exception {
 public:
  EOSError(std::wstring message, std::uint32_t code) : Exception(std::move(message)), code_(code) {}
  std::uint32_t ErrorCode() const noexcept { return code_; }

 private:
  std::uint32_t code_;
};

// ASCII-only case folding, as names of properties, components and options use.
wchar_t UpCaseAscii(wchar_t c);
std::wstring UpperCaseAscii(std::wstring_view text);
std::wstring LowerCaseAscii(std::wstring_view text);
// <0, 0, >0 comparing the ASCII-upper-cased texts code unit by code unit.
int CompareText(std::wstring_view a, std::wstring_view b);
bool SameText(std::wstring_view a, std::wstring_view b);

std::wstring Trim(std::wstring_view text);
std::wstring IntToStr(std::int64_t value);
// Decimal, optionally signed; also "$FF" and "0xFF" hexadecimal. Leading and
// trailing blanks are allowed. Returns false for anything else or on overflow.
bool TryStrToInt64(std::wstring_view text, std::int64_t& value);
std::int64_t StrToInt64(std::wstring_view text);  // EConvertError on failure
int StrToInt(std::wstring_view text);             // EConvertError on failure or overflow
bool TryStrToFloat(std::wstring_view text, double& value);  // '.' as decimal point

// Identifiers as component names use: a letter or '_' first, then letters,
// digits and '_' (ASCII).
bool IsValidIdent(std::wstring_view text);

}  // namespace desktop
