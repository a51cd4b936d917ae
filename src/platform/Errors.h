#pragma once
#include <QString>
#include <stdexcept>

// Base of the program's own errors. The text is Russian and is what the user sees.
class EOrbiscaError : public std::runtime_error {
public:
    explicit EOrbiscaError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A value quoted in a message: in «», at most its first 40 characters (a longer one ends in "…"),
// so a huge bad line never makes a huge message.
inline QString QuoteValue(const QString& value)
{
    constexpr int kMax = 40;
    if (value.size() <= kMax)
        return QStringLiteral("«%1»").arg(value);
    return QStringLiteral("«%1…»").arg(value.left(kMax));
}

// A text that is no number, a colour text that is no colour.
class EConvertError : public EOrbiscaError { using EOrbiscaError::EOrbiscaError; };
// A file that cannot be opened, read or written.
class EFileError : public EOrbiscaError { using EOrbiscaError::EOrbiscaError; };
// An index outside a list.
class EListError : public EOrbiscaError { using EOrbiscaError::EOrbiscaError; };
// A value read from a file that lies outside its range (an impossible date, a house index).
class ERangeError : public EOrbiscaError { using EOrbiscaError::EOrbiscaError; };
// A table (dBase) error: missing field, no current record, a failed write.
class EDatabaseError : public EOrbiscaError { using EOrbiscaError::EOrbiscaError; };
// Ends a command without a word, because what it has to say the user has been told already
// (a date field's wrong text): the command wrapper and the application object show nothing.
class EAbort : public EOrbiscaError {
public:
    EAbort() : EOrbiscaError(QString()) {}
};
