// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an operation of the file layer or the book says that it failed. One that gives
// nothing back returns a Status; one that gives something back an Outcome<T>, holding
// either the value or the failure. A failure is an errno-style code (ENOENT, EACCES,
// ENOSPC..., on Windows too), from which the user's message is made where one is shown
// (SystemErrorText, CFileException::FromErrno); a failure that was caught as one of the
// framework's exceptions carries that exception's message along, since its code alone
// would not say as much.
#include <cerrno>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace telvaro {

class [[nodiscard]] Status {
public:
    // Success.
    Status() = default;
    // 0 is success; anything else is the code of the failure.
    explicit Status(int code) : m_code(code) {}
    // A failure with the message the user is to read for it.
    Status(int code, std::string message) : m_code(code), m_message(std::move(message)) {}

    bool Ok() const { return m_code == 0; }
    bool Failed() const { return m_code != 0; }
    explicit operator bool() const { return Ok(); }
    // 0, or the errno-style code.
    int Error() const { return m_code; }
    // The message the failure came with; empty when its code says it all.
    const std::string& Message() const { return m_message; }

private:
    int m_code = 0;
    std::string m_message;
};

// A value or the failure that left none. The failure is a Status unless a caller needs
// more than a code and a message to act on it (the book's reading of a copy says what
// kind of file it was; a reading through the framework hands its exception to the
// framework's report).
template <typename T, typename E = Status>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : m_value(std::move(value)) {}       // NOLINT: a value is an outcome
    Outcome(E failure) : m_failure(std::move(failure)) {  // NOLINT: so is a failure
        // A Status that is no failure would leave nothing to give: it counts as an I/O
        // error rather than as a success without a value.
        if constexpr (std::is_same_v<E, Status>) {
            if (m_failure.Ok()) m_failure = Status(EIO);
        }
    }
    // An errno-style code is no value: `return err;` must not make a handle or a count of
    // it.
    template <typename U>
    requires(std::is_integral_v<U> && !std::is_same_v<U, T>) Outcome(U)
    = delete;

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }
    // The failure; for a Status, Ok while the outcome holds its value.
    const E& Failure() const { return m_failure; }
    // The errno-style code of the failure; 0 while the outcome holds its value.
    int Error() const requires std::is_same_v<E, Status> { return m_failure.Error(); }
    // The value; only for an outcome that is Ok.
    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }
    T&& operator*() && { return std::move(*m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    // The value, or `fallback` after a failure.
    T ValueOr(T fallback) const& { return m_value ? *m_value : std::move(fallback); }
    // True only for an outcome that holds `value`.
    friend bool operator==(const Outcome& outcome, const T& value) {
        return outcome.m_value.has_value() && *outcome.m_value == value;
    }

private:
    std::optional<T> m_value;
    E m_failure{};
};

}  // namespace telvaro
