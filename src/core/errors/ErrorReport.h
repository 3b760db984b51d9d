#pragma once
// The run-time error reporter: long operations that catch a failure hand it here with a short
// text naming the work. It shows a message only while the ShowVBErrMsg setting is on.

#include <string>

namespace rondeka {

struct Settings;
class UserInterface;

// Shows "エラー番号「<code>」<place>" titled "Rondekaの実行時エラー" when ShowVBErrMsg is on;
// place is already in the program's language.
void ReportRuntimeError(const Settings& settings, UserInterface& ui, const std::string& place,
                        int code);

}  // namespace rondeka
