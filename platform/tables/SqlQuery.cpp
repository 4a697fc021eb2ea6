/*
 * Runs a small subset of SELECT over one table file. open parses the joined SQL lines, resolves
 * the names against a DbfSnapshot and keeps the numbers of the matching records and chosen fields,
 * not their values. valueAt reads through those two lists, so the query holds the snapshot while
 * it is open and its result stays as it was until refresh. Changing the SQL closes the query,
 * while a changed parameter counts from the next open.
 */
#include "SqlQuery.h"

#include "AppPaths.h"
#include "DbfSnapshot.h"
#include "Errors.h"

#include <algorithm>

namespace {

// Other stands for any character the grammar has no use for; the parser reports it by its text.
enum class TokenKind { Word, Comma, Star, Equals, Parameter, QuotedName, End, Other };

struct Token {
    TokenKind kind;
    QString text;
};

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

[[noreturn]] void Unsupported(const QString& what)
{
    throw EDatabaseError(QStringLiteral("SQL not supported: %1.").arg(what));
}

// The list ends with an End token, even for empty text, so the parser can look at the next token
// without a bounds check.
QList<Token> Tokens(const QString& text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (IsWordStart(c)) {
            const qsizetype start = i;
            while (i < text.size() && IsWordPart(text[i]))
                ++i;
            tokens.append({TokenKind::Word, text.mid(start, i - start)});
        } else if (c == QLatin1Char(':') && i + 1 < text.size() && IsWordStart(text[i + 1])) {
            // Skips the colon, so ":id" yields "id". A colon without a letter or underscore after
            // it becomes Other.
            const qsizetype start = ++i;
            while (i < text.size() && IsWordPart(text[i]))
                ++i;
            tokens.append({TokenKind::Parameter, text.mid(start, i - start)});
        } else if (c == QLatin1Char('"')) {
            // Everything up to the next quote is the name, blanks and dots included; there is no
            // escape for a quote inside it.
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                Unsupported(QStringLiteral("unterminated table name"));
            tokens.append({TokenKind::QuotedName, text.mid(i + 1, close - i - 1)});
            i = close + 1;
        } else {
            const TokenKind kind = c == QLatin1Char(',')   ? TokenKind::Comma
                                   : c == QLatin1Char('*') ? TokenKind::Star
                                   : c == QLatin1Char('=') ? TokenKind::Equals
                                                           : TokenKind::Other;
            tokens.append({kind, QString(c)});
            ++i;
        }
    }
    tokens.append({TokenKind::End, QString()});
    return tokens;
}

struct Condition {
    QString field;
    QString parameter;
};

// Either allFields is set and fields is empty, or fields holds at least one name. A record must
// meet all the conditions.
struct Statement {
    bool allFields = false;
    QStringList fields;
    QString table;
    QList<Condition> conditions;
};

// Reads the tokens once, looking one ahead. Anything unexpected raises EDatabaseError, so a
// returned Statement is complete.
class Parser {
public:
    explicit Parser(const QString& text) : tokens(Tokens(text)) {}

    Statement parse()
    {
        Statement statement;
        expectKeyword("select");
        if (peek().kind == TokenKind::Star) {
            take();
            statement.allFields = true;
        } else {
            statement.fields.append(expectName());
            while (peek().kind == TokenKind::Comma) {
                take();
                statement.fields.append(expectName());
            }
        }
        expectKeyword("from");
        if (peek().kind != TokenKind::QuotedName)
            Unsupported(QStringLiteral("%1 after FROM (the table must be a file name in double quotes)")
                            .arg(describe(peek())));
        statement.table = take().text;
        if (isKeyword(peek(), "where")) {
            take();
            // The loop condition takes the "and" only when one is there; the comma expression then
            // yields true to read another condition.
            do {
                Condition condition;
                condition.field = expectName();
                if (peek().kind != TokenKind::Equals)
                    Unsupported(
                        QStringLiteral("%1 in a condition (only = is supported)").arg(describe(peek())));
                take();
                if (peek().kind != TokenKind::Parameter)
                    Unsupported(QStringLiteral("%1 as a value (only :parameters are supported)")
                                    .arg(describe(peek())));
                condition.parameter = take().text;
                statement.conditions.append(condition);
            } while (isKeyword(peek(), "and") && (take(), true));
        }
        // Leftover text such as ORDER BY is refused, not ignored.
        if (peek().kind != TokenKind::End)
            Unsupported(describe(peek()));
        return statement;
    }

private:
    static bool isKeyword(const Token& token, const char* word)
    {
        return token.kind == TokenKind::Word &&
               token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // Keeps these words from being taken as field names, so "select from" is reported as lacking a
    // field name.
    static bool isReserved(const Token& token)
    {
        for (const char* word : {"select", "from", "where", "and", "or", "not", "order", "group", "by",
                                 "distinct", "like", "in"})
            if (isKeyword(token, word))
                return true;
        return false;
    }

    static QString describe(const Token& token)
    {
        return token.kind == TokenKind::End ? QStringLiteral("the end of the text")
                                            : QStringLiteral("'%1'").arg(token.text);
    }

    const Token& peek() const { return tokens[position]; }
    // Callers first check that the next token is of a kind other than End, so position never runs
    // past the list.
    const Token& take() { return tokens[position++]; }

    void expectKeyword(const char* word)
    {
        if (!isKeyword(peek(), word))
            Unsupported(QStringLiteral("%1 where %2 was expected")
                            .arg(describe(peek()), QString::fromLatin1(word).toUpper()));
        take();
    }

    QString expectName()
    {
        if (peek().kind != TokenKind::Word || isReserved(peek()))
            Unsupported(QStringLiteral("%1 where a field name was expected").arg(describe(peek())));
        return take().text;
    }

    QList<Token> tokens;
    qsizetype position = 0;
};

// Compares by value, so a field holding "  5.00" equals "5". If either side is blank or no number
// the result is false, so an empty field does not match 0.
bool SameNumber(const QByteArray& field, const QString& value)
{
    bool fieldOk = false;
    bool valueOk = false;
    const double a = field.trimmed().toDouble(&fieldOk);
    const double b = value.trimmed().toDouble(&valueOk);
    return fieldOk && valueOk && a == b;
}

} // namespace

SqlQuery::SqlQuery(QObject* parent) : DbfDataSet(parent) {}

SqlQuery::~SqlQuery() = default;

void SqlQuery::setDatabaseName(const QString& value)
{
    folder = value;
}

void SqlQuery::setSql(const QStringList& value)
{
    // The rows shown belong to the old text, so they are dropped before it changes.
    close();
    lines = value;
}

void SqlQuery::clearSql()
{
    setSql({});
}

void SqlQuery::addSql(const QString& line)
{
    close();
    lines.append(line);
}

void SqlQuery::setParamByName(const QString& name, const QString& value)
{
    // Lower-cased here and again in open, which makes parameter names independent of case.
    params[name.toLower()] = value;
}

void SqlQuery::open()
{
    if (active())
        return;
    // Joining with a blank keeps the last word of one line apart from the first word of the next.
    const Statement statement = Parser(lines.join(QLatin1Char(' '))).parse();
    QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const auto table = DbfSnapshotOf(FindFileCaseInsensitive(base, statement.table));
    const DbfLayout& layout = table->layout;

    auto tableField = [&](const QString& name) {
        for (int field = 0; field < layout.fields.size(); ++field)
            if (layout.fields[field].name.compare(name, Qt::CaseInsensitive) == 0)
                return field;
        throw EDatabaseError(QStringLiteral("Field '%1' not found in table \"%2\".").arg(name, table->path));
    };

    // In the order of the SELECT list, which becomes the order of the query's own field numbers.
    std::vector<int> fields;
    if (statement.allFields)
        for (int field = 0; field < layout.fields.size(); ++field)
            fields.push_back(field);
    for (const QString& name : statement.fields)
        fields.push_back(tableField(name));

    // Character fields are compared through bytes, all others as numbers through value.
    struct Test {
        int field;
        QString value;
        QByteArray bytes;
        bool character;
    };
    std::vector<Test> tests;
    bool unmatchable = false;
    for (const Condition& condition : statement.conditions) {
        const auto found = params.constFind(condition.parameter.toLower());
        if (found == params.cend())
            throw EDatabaseError(QStringLiteral("No value for parameter '%1'.").arg(condition.parameter));
        // Looked up even when an earlier value can match nothing, so a misspelled field name still
        // raises.
        const int field = tableField(condition.field);
        const QByteArray bytes = found->toLatin1();
        // A value with characters a Latin-1 table cannot hold matches nothing.
        if (QString::fromLatin1(bytes) != *found)
            unmatchable = true;
        // Snapshot fields come without trailing blanks, so the value must lose them too: "AB  "
        // finds "AB".
        tests.push_back({field, *found, TrimTrailingBlanks(bytes), layout.fields[field].kind == 'C'});
    }

    std::vector<int> found;
    if (!unmatchable) {
        // The first condition on a character field is answered by the snapshot's index, and only
        // its records are tested further. Without one, all live records are walked.
        const auto first =
            std::find_if(tests.begin(), tests.end(), [](const Test& test) { return test.character; });
        // Points into tests, so no test may be added from here on.
        const Test* indexed = first == tests.end() ? nullptr : &*first;
        const std::vector<int>& candidates =
            indexed ? table->matching(indexed->field, indexed->bytes) : table->live;
        for (int record : candidates) {
            bool match = true;
            for (const Test& test : tests) {
                // The index has already settled this condition.
                if (&test == indexed)
                    continue;
                const QByteArray value = table->field(record, test.field);
                if (test.character ? value != test.bytes : !SameNumber(value, test.value)) {
                    match = false;
                    break;
                }
            }
            if (match)
                found.push_back(record);
        }
    }

    // Members change only from here, after everything that can raise, so a failed open leaves the
    // query closed.
    snapshot = table;
    selected = std::move(fields);
    rows = std::move(found);
    setState(DataSetState::Browse);
    emit rowsReset();
    placeOn(0);
    atBof = true;
}

void SqlQuery::close()
{
    if (!active())
        return;
    snapshot.reset();
    selected.clear();
    rows.clear();
    setState(DataSetState::Inactive);
    currentRow = -1;
    atEof = atBof = true;
    emit rowsReset();
    emit currentChanged(-1);
}

// Runs the statement again with the current parameters. The row is saved first because close
// resets it; if open raises, the query stays closed.
void SqlQuery::refresh()
{
    checkActive();
    const int row = currentRow;
    close();
    open();
    placeOn(row);
}

int SqlQuery::recordCount() const
{
    return int(rows.size());
}

int SqlQuery::fieldCount() const
{
    return int(selected.size());
}

DbfFieldDef SqlQuery::fieldDef(int field) const
{
    checkActive();
    if (field < 0 || field >= fieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range."));
    return snapshot->layout.fields[selected[size_t(field)]];
}

QString SqlQuery::valueAt(int row, int field) const
{
    if (!active() || row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return QString();
    // Maps both indexes: with rows {4, 9} and selected {2, 0}, row 1 and field 0 read field 2 of
    // record 9.
    return QString::fromLatin1(snapshot->field(rows[size_t(row)], selected[size_t(field)]));
}
