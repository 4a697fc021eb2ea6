#include "Errors.h"

KestroError::KestroError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString KestroError::message() const
{
    return QString::fromStdString(what());
}

EInOutError::EInOutError(int code, const QString& message) : KestroError(message), errorCode(code) {}
