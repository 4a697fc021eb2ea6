#include "Unitposi.h"

#include "ConnectHandler.h"
#include "DbGrid.h"
#include "DbNavigator.h"
#include "DbTableModel.h"
#include "DbfTable.h"
#include "Help.h"
#include "KestroApplication.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "PixelFont.h"
#include "SqlQuery.h"
#include "Unitmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <optional>

Tposiform* posiform = nullptr;

namespace {

constexpr int HelpContextPositionExplorer = 50;
constexpr int HelpContextSearchText = 19;

QStringList PositionQuerySql(const QString& condition)
{
    return {QStringLiteral("select name,comment,latitude,longitude "), QStringLiteral("from \"airdata.dbf\""),
            condition};
}

// A whole number as the masked places hold it: leading blanks allowed, then digits only.
std::optional<int> WholeNumber(const QString& text)
{
    const QString digits = QString(text).remove(QRegularExpression(QStringLiteral("^ +")));
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    return digits.toInt();
}

QChar CharAt(const QString& text, int position)
{
    return position < text.size() ? text[position] : QChar();
}

// Degrees and tenths of minutes from the masked text: the degree digits after the
// hemisphere letter, then the two minute digits and the tenth after the point.
std::optional<long double> Degrees(const QString& text, int degreeDigits)
{
    const std::optional<int> degrees = WholeNumber(text.mid(1, degreeDigits));
    const int minutes = degreeDigits + 2;
    const std::optional<int> tenths =
        WholeNumber(QString(CharAt(text, minutes)) + CharAt(text, minutes + 1) + CharAt(text, minutes + 3));
    if (!degrees || !tenths)
        return std::nullopt;
    return *degrees + *tenths / 10.0L / 60.0L;
}

} // namespace

Tposiform::Tposiform(QWidget* parent) : TReferenceWindow(HelpContextPositionExplorer, true, parent)
{
    setFont(PixelFont(QStringLiteral("Times New Roman"), 13));
    setFixedSize(755, 406);

    Table1 = new DbfTable(this);
    Table1->setTableName(QStringLiteral("AIRDATA.DBF"));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setGeometry(8, 8, 440, 170);
    DBGrid1->setDataSet(Table1);
    DataSource1 = DBGrid1->tableModel();
    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setGeometry(8, 182, 300, 25);
    DBNavigator1->setDataSet(Table1);

    Query1 = new SqlQuery(this);
    Query1->setSql(PositionQuerySql(QStringLiteral("where  name = :procura")));
    Query2 = new SqlQuery(this);
    Query2->setSql(PositionQuerySql(QStringLiteral("where  comment = :procura")));

    edit2 = MakeUpperCaseEdit(QRect(460, 8, 140, 21));
    Label1 = MakeLabel(QStringLiteral("NAME"), QRect(608, 10, 140, 17));
    Edit3 = MakeUpperCaseEdit(QRect(460, 34, 140, 21));
    Label2 = MakeLabel(QStringLiteral("COMENT"), QRect(608, 36, 140, 17));
    edit4 = new TMaskEdit(QStringLiteral(">L00 00.0;1;_"), this);
    edit4->setGeometry(460, 60, 90, 21);
    Label4 = MakeLabel(QStringLiteral("LATITUDE N## ##.#"), QRect(608, 62, 140, 17));
    Edit5 = new TMaskEdit(QStringLiteral(">L000 00.0;1;_"), this);
    Edit5->setGeometry(460, 86, 100, 21);
    Label3 = MakeLabel(QStringLiteral("LONGITUDE W### ##.#"), QRect(608, 88, 140, 17));
    Button2 = new QPushButton(QStringLiteral("&INSERT"), this);
    Button2->setGeometry(460, 114, 100, 25);
    Button3 = new QPushButton(QStringLiteral("&Point Position with Mouse"), this);
    Button3->setGeometry(460, 144, 200, 25);

    Label6 = MakeLabel(QString(), QRect(460, 176, 150, 36), true);
    BitBtn1 = MakeCloseButton(QRect(620, 180, 60, 28));
    BitBtn2 = MakeHelpButton(QRect(685, 180, 62, 28));

    DBGrid2 = new TDBGrid(this);
    DBGrid2->setGeometry(8, 215, 440, 183);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setDataSet(Query1);
    DataSource2 = DBGrid2->tableModel();
    Edit1 = MakeUpperCaseEdit(QRect(460, 222, 150, 21));
    SetHelpContext(Edit1, HelpContextSearchText);
    Button1 = new QPushButton(QStringLiteral("&Search"), this);
    Button1->setGeometry(620, 220, 90, 25);
    RadioButton1 = new QRadioButton(QStringLiteral("by NAME"), this);
    RadioButton1->setGeometry(460, 250, 150, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("by COMMENT"), this);
    RadioButton2->setGeometry(460, 272, 150, 20);
    Label5 = MakeLabel(QString(), QRect(460, 300, 200, 21), true);

    ConnectHandler(Button1, &QPushButton::clicked, this, &Tposiform::Button1Click);
    ConnectHandler(Button2, &QPushButton::clicked, this, &Tposiform::Button2Click);
    ConnectHandler(Button3, &QPushButton::clicked, this, &Tposiform::Button3Click);
    disconnect(BitBtn1, nullptr, this, nullptr);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Tposiform::BitBtn1Click);
    disconnect(BitBtn2, nullptr, this, nullptr);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Tposiform::BitBtn2Click);

    RunStep([this] { FormCreate(); });
}

Tposiform::~Tposiform()
{
    if (posiform == this)
        posiform = nullptr;
}

void Tposiform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Position Explorer"));
    const QString folder = ProgramDatabaseFolder();
    Table1->close();
    Table1->setDatabaseName(folder);
    Table1->open();
    Query1->setDatabaseName(folder);
    Query2->setDatabaseName(folder);
}

void Tposiform::showTableCount(const QString& secondLine)
{
    Label6->setText(QString::number(Table1->active() ? Table1->recordCount() : 0) +
                    QStringLiteral(" positions\n") + secondLine);
}

void Tposiform::FormActivate()
{
    showTableCount(QStringLiteral("stored in the DATABASE."));
}

void Tposiform::Button1Click()
{
    SqlQuery* query = RadioButton1->isChecked() ? Query1 : RadioButton2->isChecked() ? Query2 : nullptr;
    if (!query)
        return;
    query->close();
    query->setParamByName(QStringLiteral("procura"), Edit1->text());
    query->open();
    Label5->setText(QStringLiteral("Found ") + QString::number(query->recordCount()) +
                    QStringLiteral(" positions."));
    DBGrid2->setDataSet(query);
}

void Tposiform::Button2Click()
{
    const QString latitudeText = edit4->text();
    const QString longitudeText = Edit5->text();

    int latitudeSign = 0;
    switch (CharAt(latitudeText, 0).unicode()) {
    case 'N':
        latitudeSign = 1;
        break;
    case 'S':
        latitudeSign = -1;
        break;
    default:
        MessageDlg(QStringLiteral("Bad Latitude specifying: it most have a N or a S in the first character"),
                   MsgKind::Warning, mbOK);
        edit4->setFocus();
        return;
    }
    int longitudeSign = 0;
    switch (CharAt(longitudeText, 0).unicode()) {
    case 'E':
        longitudeSign = 1;
        break;
    case 'W':
        longitudeSign = -1;
        break;
    default:
        MessageDlg(QStringLiteral("Bad Longitude specifying: it most have a E or a W in the first character"),
                   MsgKind::Warning, mbOK);
        Edit5->setFocus();
        break;
    }
    showTableCount(QStringLiteral("stored in the DATABASE."));
    if (longitudeSign == 0)
        return;

    const std::optional<long double> latitude = Degrees(latitudeText, 2);
    if (!latitude) {
        MessageDlg(QStringLiteral("Bad Latitude specifying: the format most be N## ##.# (ex: N23 45.2)"),
                   MsgKind::Warning, mbOK);
        edit4->setFocus();
        return;
    }
    const std::optional<long double> longitude = Degrees(longitudeText, 3);
    if (!longitude) {
        MessageDlg(QStringLiteral("Bad Logitude specifying: the format most be W### ##.# (ex: W056 12.7)"),
                   MsgKind::Warning, mbOK);
        Edit5->setFocus();
        return;
    }

    Table1->append();
    Table1->setFieldAsString(QStringLiteral("name"), edit2->text());
    Table1->setFieldAsString(QStringLiteral("comment"), Edit3->text());
    Table1->setFieldAsFloat(QStringLiteral("longitude"), double(longitudeSign * *longitude));
    Table1->setFieldAsFloat(QStringLiteral("latitude"), double(latitudeSign * *latitude));
    Table1->post();
    showTableCount(QStringLiteral("in the DATABASE."));
}

void Tposiform::Button3Click()
{
    hide();
    if (mainform)
        mainform->AddPosition1Click();
}

void Tposiform::BitBtn1Click()
{
    hide();
}

void Tposiform::BitBtn2Click()
{
    HelpCommand(HELP_CONTEXT, HelpContextPositionExplorer);
}

void Tposiform::ShowClickedPosition(const QString& latitudeText, const QString& longitudeText)
{
    edit4->setText(latitudeText);
    Edit5->setText(longitudeText);
    ShowWindow();
    edit2->setFocus();
}
