#include "AircraftLookup.h"

#include "AppPaths.h"
#include "FlightSlots.h"
#include "SqlQuery.h"

namespace {

AircraftChooser& Chooser()
{
    static AircraftChooser chooser;
    return chooser;
}

} // namespace

SqlQuery& AircraftQuery()
{
    // Lives to the end of the process: grids of windows that outlive main() stay bound to it.
    static SqlQuery* query = new SqlQuery;
    return *query;
}

void SetAircraftChooser(AircraftChooser chooser)
{
    Chooser() = std::move(chooser);
}

void LookupSelcal(const QString& callsign, ShortString<20>& aircraftType, ShortString<9>& selcal,
                  ShortString<9>& registration)
{
    const bool haveSelcal = IsNotBlank(selcal.text());
    const bool haveRegistration = IsNotBlank(registration.text());
    if (!haveSelcal && !haveRegistration)
        return;
    const QString company = callsign.left(9).left(3);

    SqlQuery& query = AircraftQuery();
    query.close();
    query.setDatabaseName(ProgramFolder() + QLatin1Char('/'));
    QString condition;
    if (!haveSelcal)
        condition = QStringLiteral("where regist= :procregi and company= :proccomp");
    else if (!haveRegistration)
        condition = QStringLiteral("where  selcal = :procselc and company= :proccomp");
    else
        condition = QStringLiteral("where  selcal = :procselc and regist= :procregi and company= :proccomp");
    query.setSql({QStringLiteral("select selcal,regist,type,company"), QStringLiteral("from \"selcal.dbf\""),
                  condition});
    if (haveSelcal)
        query.setParamByName(QStringLiteral("procselc"), selcal.text());
    if (haveRegistration)
        query.setParamByName(QStringLiteral("procregi"), registration.text());
    query.setParamByName(QStringLiteral("proccomp"), company);
    query.open();

    const int rows = query.recordCount();
    if (rows == 0) {
        aircraftType.clear();
        return;
    }
    if (rows > 1) {
        if (Chooser())
            Chooser()(query);
        // Whatever way the chooser closed, its current row is the answer.
        if (!query.active() || query.recNo() < 0)
            query.open();
    }
    aircraftType = query.fieldAsString(2);
    if (!haveSelcal)
        selcal = query.fieldAsString(0);
    if (!haveRegistration)
        registration = query.fieldAsString(1);
}
