#include "Unitairp.h"

#include "ConnectHandler.h"
#include "DbGrid.h"
#include "DbNavigator.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "Help.h"
#include "KestroApplication.h"
#include "PixelFont.h"
#include "SqlQuery.h"
#include "UpperCaseEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tairpform* airpform = nullptr;

namespace {

constexpr int HelpContextAirports = 56;

} // namespace

Tairpform::Tairpform(QWidget* parent) : TReferenceWindow(HelpContextAirports, false, parent)
{
    // The one explorer that may be resized.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setFont(PixelFont(QStringLiteral("Times New Roman"), 13));
    resize(548, 509);

    Table1 = new DbfTable(this);
    Table1->setTableName(QStringLiteral("AIRPORT.DBF"));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setDataSet(Table1);
    DataSource1 = DBGrid1->tableModel();
    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setDataSet(Table1);
    BitBtn1 = MakeCloseButton(QRect());
    disconnect(BitBtn1, nullptr, this, nullptr);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Tairpform::BitBtn1Click);
    BitBtn2 = MakeHelpButton(QRect());
    disconnect(BitBtn2, nullptr, this, nullptr);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Tairpform::BitBtn2Click);

    Label1 = MakeLabel(QString(), QRect(), true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFixedSize(150, 36);
    Edit1 = new QLineEdit(this);
    MakeLatin1Only(Edit1); // searched as typed, in a table that holds Latin-1 alone
    BitBtn3 = new QPushButton(QStringLiteral("&Search"), this);
    ConnectHandler(BitBtn3, &QPushButton::clicked, this, &Tairpform::BitBtn3Click);
    GroupBox1 = new QGroupBox(this);
    RadioButton1 = new QRadioButton(QStringLiteral("by ICAO id"), GroupBox1);
    RadioButton2 = new QRadioButton(QStringLiteral("by IATA id"), GroupBox1);
    RadioButton3 = new QRadioButton(QStringLiteral("by Airport Name"), GroupBox1);
    RadioButton4 = new QRadioButton(QStringLiteral("by Country"), GroupBox1);
    RadioButton1->setChecked(true);
    auto* radios = new QVBoxLayout(GroupBox1);
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        radios->addWidget(radio);

    Query1 = new SqlQuery(this);
    DBGrid2 = new TDBGrid(this);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setDataSet(Query1);
    DataSource2 = DBGrid2->tableModel();

    // Grids take what the window's size leaves beside the buttons and the search controls.
    auto* top = new QGridLayout;
    top->addWidget(DBGrid1, 0, 0);
    top->addWidget(DBNavigator1, 1, 0, Qt::AlignLeft);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    top->addLayout(buttons, 0, 1, 2, 1);
    auto* search = new QVBoxLayout;
    search->addWidget(Label1);
    search->addWidget(Edit1);
    search->addWidget(BitBtn3);
    search->addWidget(GroupBox1);
    search->addStretch();
    top->addWidget(DBGrid2, 2, 0);
    top->addLayout(search, 2, 1);
    top->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);

    RunStep([this] { FormCreate(); });
}

Tairpform::~Tairpform()
{
    if (airpform == this)
        airpform = nullptr;
}

void Tairpform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Airport Database"));
    const QString folder = ProgramDatabaseFolder();
    Table1->setDatabaseName(folder);
    Table1->open();
    Query1->setDatabaseName(folder);
}

void Tairpform::BitBtn1Click()
{
    hide();
}

void Tairpform::BitBtn2Click()
{
    HelpCommand(HELP_CONTEXT, HelpContextAirports);
}

void Tairpform::BitBtn3Click()
{
    Query1->close();
    Query1->clearSql();
    Query1->addSql(QStringLiteral("select icao,iata,name,country"));
    Query1->addSql(QStringLiteral("from \"airport.dbf\""));
    if (RadioButton1->isChecked())
        Query1->addSql(QStringLiteral("where icao= :procura"));
    else if (RadioButton2->isChecked())
        Query1->addSql(QStringLiteral("where iata= :procura"));
    else if (RadioButton3->isChecked())
        Query1->addSql(QStringLiteral("where name= :procura"));
    else if (RadioButton4->isChecked())
        Query1->addSql(QStringLiteral("where country= :procura"));
    Query1->setParamByName(QStringLiteral("procura"), Edit1->text());
    Query1->open();
    Label1->setText(QStringLiteral("Found ") + QString::number(Query1->recordCount()) +
                    QStringLiteral(" airports."));
    DBGrid2->setDataSet(Query1);
}
