#include "PositionResolution.h"

#include "AppPaths.h"
#include "InfoLine.h"
#include "Real48.h"
#include "SqlQuery.h"

namespace {

PositionChooser& Chooser()
{
    static PositionChooser chooser;
    return chooser;
}

// The character at a 1-based position of the text's first 9; none beyond its end.
QChar CharAt(const QString& text, int position)
{
    return position <= text.size() && position <= 9 ? text[position - 1] : QChar();
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsEastWest(QChar c)
{
    return c == QLatin1Char('E') || c == QLatin1Char('W');
}

int DigitAt(const QString& text, int position)
{
    return CharAt(text, position).unicode() - '0';
}

} // namespace

SqlQuery& PositionQuery()
{
    // Lives to the end of the process: grids of windows that outlive main() stay bound to it.
    static SqlQuery* query = new SqlQuery;
    return *query;
}

void SetPositionChooser(PositionChooser chooser)
{
    Chooser() = std::move(chooser);
}

// The opening of every coordinate message, as the user sees it on the info line.
const QString InvalidCoordinates = QStringLiteral("Invalid coordinates specification.");

void CheckCoordinates(bool& errorFlag, const QString& text)
{
    errorFlag = false;
    const QString shown = text.left(9);
    auto fail = [&](const char* reason) {
        ShowInfoError(shown + QStringLiteral(" : ") + InvalidCoordinates + QLatin1String(reason), errorFlag);
    };
    if (!IsDigit(CharAt(text, 1)) || !IsDigit(CharAt(text, 2)))
        return fail(" The first and second character must be digits");
    if (CharAt(text, 3) != QLatin1Char('N') && CharAt(text, 3) != QLatin1Char('S'))
        return fail(" It must be N or S in the third character");
    if (IsEastWest(CharAt(text, 6))) {
        if (!IsDigit(CharAt(text, 4)) || !IsDigit(CharAt(text, 5)))
            return fail(" The fourth and fifth character must be digits");
    } else if (IsEastWest(CharAt(text, 7))) {
        if (!IsDigit(CharAt(text, 4)) || !IsDigit(CharAt(text, 5)) || !IsDigit(CharAt(text, 6)))
            return fail(" The fourth, fifth and sixth character must be digits");
    } else {
        return fail(" The sixth or seventh character must be E or W");
    }
    ShowInfoOk(QStringLiteral("Info Label"));
}

void ParsePosition(const QString& text, long double& latitude, long double& longitude, bool& errorFlag,
                   QString& comment)
{
    const QString position = text.left(9);
    if (!IsDigit(CharAt(position, 1))) {
        LookupPosition(position, latitude, longitude, errorFlag, comment);
        return;
    }
    CheckCoordinates(errorFlag, position);
    if (errorFlag)
        return;
    const long double latitudeSign = CharAt(position, 3) == QLatin1Char('N') ? 1 : -1;
    const long double lat = latitudeSign * (10 * DigitAt(position, 1) + DigitAt(position, 2));
    long double lon;
    if (IsEastWest(CharAt(position, 6))) {
        const long double sign = CharAt(position, 6) == QLatin1Char('E') ? 1 : -1;
        lon = sign * (10 * DigitAt(position, 4) + DigitAt(position, 5));
    } else {
        const long double sign = CharAt(position, 7) == QLatin1Char('E') ? 1 : -1;
        lon = sign * (100 * DigitAt(position, 4) + 10 * DigitAt(position, 5) + DigitAt(position, 6));
    }
    latitude = lat;
    longitude = lon;
    comment = QStringLiteral("Coordinates");
    // Both ranges are always tested, so the longitude message wins when both fail.
    if (lat > 90 || lat < -90)
        ShowInfoError(InvalidCoordinates + QStringLiteral(" Latitude must be between 90S and 90N"),
                      errorFlag);
    if (lon > 180 || lon < -180)
        ShowInfoError(InvalidCoordinates + QStringLiteral(" Longitude must be between 180W and 180E"),
                      errorFlag);
}

void LookupPosition(const QString& name, long double& latitude, long double& longitude, bool& errorFlag,
                    QString& comment)
{
    QString key = name.left(9);
    if (key.size() < 9)
        key += QLatin1Char(' ');

    SqlQuery& query = PositionQuery();
    query.close();
    query.setDatabaseName(ProgramFolder() + QLatin1Char('/'));
    query.setSql({QStringLiteral("select name,comment,latitude,longitude "),
                  QStringLiteral("from \"airdata.dbf\""), QStringLiteral("where  name = :benfica")});
    query.setParamByName(QStringLiteral("benfica"), key);
    query.open();

    const int rows = query.recordCount();
    if (rows == 0) {
        ShowInfoError(key + QStringLiteral(": Position not found in the position data base.") +
                          QStringLiteral("Please insert new position in the POSITION EXPLORER MENU"),
                      errorFlag);
        return;
    }
    if (rows > 1) {
        ShowInfoNote(key + QStringLiteral(": There are more than one position with this name.") +
                     QStringLiteral("Please specify the one you are refering to"));
        if (Chooser())
            Chooser()(query);
        // Whatever way the chooser closed, its current row is the answer.
        if (!query.active() || query.recNo() < 0)
            query.open();
    }
    // The coordinates are 6-byte reals from here on: a value of a damaged table beyond them
    // fails the look-up now, before anything is stored.
    const long double rowLatitude = RoundToReal48(query.fieldAsFloat(2));
    const long double rowLongitude = RoundToReal48(query.fieldAsFloat(3));
    latitude = rowLatitude;
    longitude = rowLongitude;
    comment = query.fieldAsString(1).left(20);
    errorFlag = false;
}
