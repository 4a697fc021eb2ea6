#pragma once

#include <QString>

#include <stdexcept>

// The program's own error types. The message is the text the error box shows.
class KestroError : public std::runtime_error {
public:
    explicit KestroError(const QString& message);
    QString message() const;
};

// File opening, reading and writing failures.
class EInOutError final : public KestroError {
public:
    EInOutError(int code, const QString& message);
    int code() const { return errorCode; }

private:
    int errorCode;
};

// Text that cannot be read as a number, time or colour.
class EConvertError final : public KestroError {
public:
    using KestroError::KestroError;
};

// Database layer failures: missing or damaged tables, unsupported SQL.
class EDatabaseError final : public KestroError {
public:
    using KestroError::KestroError;
};

// Numbers out of the range of a stored format.
class EOverflow final : public KestroError {
public:
    using KestroError::KestroError;
};
