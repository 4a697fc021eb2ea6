#include "Unitselc.h"

#include "ConnectHandler.h"
#include "DbGrid.h"
#include "DbNavigator.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "Help.h"
#include "KestroApplication.h"
#include "PixelFont.h"
#include "SqlQuery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

Tselcform* selcform = nullptr;

namespace {

constexpr int HelpContextSelcalExplorer = 51;

} // namespace

Tselcform::Tselcform(QWidget* parent) : TReferenceWindow(HelpContextSelcalExplorer, false, parent)
{
    setFont(PixelFont(QStringLiteral("Times New Roman"), 13));
    setFixedSize(510, 455);

    Table1 = new DbfTable(this);
    Table1->setTableName(QStringLiteral("SELCAL.DBF"));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setGeometry(8, 8, 340, 190);
    DBGrid1->setDataSet(Table1);
    DataSource1 = DBGrid1->tableModel();
    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setGeometry(8, 202, 300, 25);
    DBNavigator1->setDataSet(Table1);

    BitBtn1 = MakeCloseButton(QRect(356, 8, 100, 28));
    BitBtn2 = MakeHelpButton(QRect(356, 42, 100, 28));
    disconnect(BitBtn2, nullptr, this, nullptr);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Tselcform::BitBtn2Click);
    Label6 = MakeLabel(QString(), QRect(356, 80, 146, 36), true);

    const QString first = QStringLiteral("select selcal,regist,type,company ");
    const QString from = QStringLiteral("from \"selcal.dbf\"");
    SqlQuery** queries[] = {&Query1, &Query2, &Query3, &Query4};
    const char* conditions[] = {"where  selcal = :procura", "where  regist = :procura",
                                "where  type = :procura", "where  company = :procura"};
    for (int k = 0; k < 4; ++k) {
        *queries[k] = new SqlQuery(this);
        (*queries[k])->setSql({first, from, QString::fromLatin1(conditions[k])});
    }

    DBGrid2 = new TDBGrid(this);
    DBGrid2->setGeometry(8, 236, 340, 211);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setDataSet(Query1);
    DataSource2 = DBGrid2->tableModel();
    Edit5 = MakeUpperCaseEdit(QRect(356, 236, 146, 21));
    Button1 = new QPushButton(QStringLiteral("&Search"), this);
    Button1->setGeometry(356, 262, 100, 25);
    ConnectHandler(Button1, &QPushButton::clicked, this, &Tselcform::Button1Click);
    QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
    const char* captions[] = {"by SELCAL", "by REGISTRATION", "by TYPE", "by COMPANY"};
    for (int k = 0; k < 4; ++k) {
        *radios[k] = new QRadioButton(QString::fromLatin1(captions[k]), this);
        (*radios[k])->setGeometry(356, 294 + 22 * k, 146, 20);
    }
    RadioButton1->setChecked(true);
    Label5 = MakeLabel(QString(), QRect(356, 386, 146, 36), true);
    Label5->setWordWrap(true);

    RunStep([this] { FormCreate(); });
}

Tselcform::~Tselcform()
{
    if (selcform == this)
        selcform = nullptr;
}

void Tselcform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - SELCAL/Registration Explorer"));
    const QString folder = ProgramDatabaseFolder();
    Table1->close();
    Table1->setDatabaseName(folder);
    Table1->open();
    for (SqlQuery* query : {Query1, Query2, Query3, Query4})
        query->setDatabaseName(folder);
}

void Tselcform::FormActivate()
{
    Label6->setText(QString::number(Table1->active() ? Table1->recordCount() : 0) +
                    QStringLiteral(" aircrafts\nstored in the DATABASE."));
}

void Tselcform::Button1Click()
{
    SqlQuery* query = RadioButton1->isChecked()   ? Query1
                      : RadioButton2->isChecked() ? Query2
                      : RadioButton3->isChecked() ? Query3
                      : RadioButton4->isChecked() ? Query4
                                                  : nullptr;
    if (!query)
        return;
    query->close();
    query->setParamByName(QStringLiteral("procura"), Edit5->text());
    query->open();
    Label5->setText(QStringLiteral("Found ") + QString::number(query->recordCount()) +
                    QStringLiteral(" positions."));
    DBGrid2->setDataSet(query);
}

void Tselcform::BitBtn2Click()
{
    HelpCommand(HELP_CONTEXT, HelpContextSelcalExplorer);
}
