#pragma once
// A failure of a step that the program reports or skips. The code is what the run-time error
// reporter shows between "エラー番号「" and "」".

#include <stdexcept>
#include <string>

namespace rondeka {

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Error codes of our own, in the ranges the reporter shows.
namespace error_code {
constexpr int kInvalidCall = 5;     // an operation that cannot run in the current state
constexpr int kOverflow = 6;        // a number out of its range
constexpr int kOutOfMemory = 7;
constexpr int kSubscript = 9;       // an index outside its array
constexpr int kInternal = 51;       // any other failure inside the program
constexpr int kMedia = 1001;        // the media component refused an operation
}  // namespace error_code

}  // namespace rondeka
