/*
 * Turns the command line into one of three actions and builds the terminal texts for two of them.
 * Only the first argument is looked at, through FirstArgument, so a "--help" in second place still
 * runs the program.
 */
#include "core/program/ProgramArguments.h"

#include "core/program/ProgramIdentity.h"
#include "core/text/UiText.h"

namespace rondeka {

std::string_view ProgramVersion() { return kProgramVersion; }

ProgramAction ActionFor(int argc, const char* const argv[]) {
    const std::string first = FirstArgument(argc, argv);
    if (first == "--version") return ProgramAction::PrintVersion;
    if (first == "--help") return ProgramAction::PrintHelp;
    return ProgramAction::Run;
}

std::string FirstArgument(int argc, const char* const argv[]) {
    // A null argv[1] counts as no argument, so the std::string constructor is never handed a null
    // pointer.
    if (argc < 2 || argv[1] == nullptr) return {};
    return argv[1];
}

std::string VersionText() {
    return std::string(kProgramName) + " " + std::string(ProgramVersion()) + "\n";
}

std::string HelpText(std::string_view programName) {
    // An empty programName falls back to "rondeka", and FillIn puts the name where %1 stands in
    // the usage text.
    const std::string name(programName.empty() ? "rondeka" : programName);
    return FillIn(
        UiText("ProgramArguments",
               "使い方: %1 [フォルダ|ファイル]\n"
               "フォルダの下で見つかった再生可能なファイルをすべて順に、またはファイルだけを"
               "再生します。\n"
               "引数がないときは、フォルダが選択されるのを待ちます。\n"
               "\n"
               "  --help     この説明を表示して終了します\n"
               "  --version  バージョンを表示して終了します\n"
               "\n"
               "対処が必要なこと以外は端末に何も表示しません。環境変数に\n"
               "RONDEKA_LOG=1 があると、Qt、mpv、サウンドシステムのメッセージも\n"
               "表示します（RONDEKA_LOG=v で mpv の詳しいログ）。\n"),
        {name});
}

}  // namespace rondeka
