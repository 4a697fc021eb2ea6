#include "HelpViewer.h"

#include "ConnectHandler.h"
#include "FormActivation.h"
#include "MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {
constexpr int contextRole = Qt::UserRole;

// The topic pane. Its images are read from regular files only, up to a bound: a name such
// as /dev/zero or a huge file would otherwise be read without end.
class TopicBrowser final : public QTextBrowser {
public:
    // What could not be read since the list was last taken, one line per image.
    QStringList takeProblems() { return std::exchange(problems, {}); }

    // Every image of the document on show, read now, so its problems can be told at once.
    void loadImages()
    {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat())
                    document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
            }
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::ImageResource || !(name.isLocalFile() || name.scheme().isEmpty()))
            return QTextBrowser::loadResource(type, name);
        const QString path = imagePath(name);
        const QFileInfo info(path);
        QString problem;
        if (!info.exists())
            problem = QStringLiteral("not found");
        else if (!info.isFile())
            problem = QStringLiteral("not a regular file");
        else if (info.size() > HelpImageLimit)
            problem = QStringLiteral("larger than %1 MB").arg(HelpImageLimit / (1024 * 1024));
        QByteArray bytes;
        if (problem.isEmpty()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                problem = file.errorString();
            else
                bytes = file.read(HelpImageLimit + 1);
            if (problem.isEmpty() && bytes.size() > HelpImageLimit)
                problem = QStringLiteral("larger than %1 MB").arg(HelpImageLimit / (1024 * 1024));
        }
        if (!problem.isEmpty()) {
            const QString line =
                QStringLiteral("The help file's image \"%1\" cannot be read: %2").arg(path, problem);
            if (!problems.contains(line))
                problems.append(line);
            // An empty picture in its place: with none, the document would read the file itself.
            QImage blank(16, 16, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return bytes;
    }

private:
    // A relative name is looked for in the search paths (the help file's folder).
    QString imagePath(const QUrl& name) const
    {
        const QString path = name.isLocalFile() ? name.toLocalFile() : name.path();
        if (QFileInfo(path).isAbsolute())
            return path;
        for (const QString& folder : searchPaths()) {
            const QString candidate = QDir(folder).filePath(path);
            if (QFileInfo::exists(candidate))
                return candidate;
        }
        return path;
    }

    QStringList problems;
};
} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), sideTabs(new QTabWidget), contentsView(new QListWidget),
      searchText(new QLineEdit), keywordView(new QListWidget), foundView(new QListWidget),
      topicView(new TopicBrowser)
{
    setObjectName(QStringLiteral("helpViewer"));
    // The help viewer is a program of its own to the user: leaving a window for help and
    // coming back keeps what was typed there.
    StandForAnotherProgram(this);
    resize(820, 560);

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(new QLabel(tr("&Type the first letters of the word you are looking for:")));
    searchLayout->addWidget(searchText);
    searchLayout->addWidget(keywordView, 3);
    searchLayout->addWidget(new QLabel(tr("Topics found:")));
    searchLayout->addWidget(foundView, 1);
    auto* prompt = qobject_cast<QLabel*>(searchLayout->itemAt(0)->widget());
    prompt->setBuddy(searchText);
    // Wrapped, so the prompt does not hold the topic list as wide as itself.
    prompt->setWordWrap(true);

    sideTabs->addTab(contentsView, tr("&Contents"));
    sideTabs->addTab(searchPage, tr("&Search"));

    topicView->setOpenLinks(false);
    auto* splitter = new QSplitter;
    splitter->addWidget(sideTabs);
    splitter->addWidget(topicView);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({240, 580});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    ConnectHandler(topicView, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    ConnectHandler(contentsView, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int context = item->data(contextRole).toInt();
        context == 0 ? showContents() : void(showTopic(context));
    });
    connect(contentsView, &QListWidget::itemClicked, contentsView, &QListWidget::itemActivated);
    ConnectHandler(searchText, &QLineEdit::textChanged, this, &HelpViewer::filterKeywords);
    ConnectHandler(searchText, &QLineEdit::returnPressed, this, [this] {
        if (keywordView->count() > 0)
            showKeyword(keywordView->item(0)->text());
    });
    ConnectHandler(keywordView, &QListWidget::itemActivated, this,
                   [this](QListWidgetItem* item) { showKeyword(item->text()); });
    connect(keywordView, &QListWidget::itemClicked, keywordView, &QListWidget::itemActivated);
    ConnectHandler(foundView, &QListWidget::itemActivated, this,
                   [this](QListWidgetItem* item) { showTopic(item->data(contextRole).toInt()); });
    connect(foundView, &QListWidget::itemClicked, foundView, &QListWidget::itemActivated);
}

void HelpViewer::setDocument(const HelpDocument& document)
{
    doc = document;
    shownContext = -1;
    fillContents();
    filterKeywords(searchText->text());
    foundView->clear();
    setWindowTitle(doc.title());
}

void HelpViewer::fillContents()
{
    contentsView->clear();
    auto* contentsItem = new QListWidgetItem(doc.contents().title, contentsView);
    contentsItem->setData(contextRole, 0);
    for (const HelpTopic& topic : doc.topics()) {
        auto* item = new QListWidgetItem(topic.title, contentsView);
        item->setData(contextRole, topic.context);
    }
}

void HelpViewer::display(const QString& title, const QString& html, int context)
{
    auto* topicBrowser = static_cast<TopicBrowser*>(topicView);
    topicBrowser->takeProblems();
    topicView->setHtml(html);
    shownContext = context;
    setWindowTitle(title.isEmpty() ? doc.title() : doc.title() + QStringLiteral(" - ") + title);
    topicBrowser->loadImages();
    for (const QString& problem : topicBrowser->takeProblems())
        MessageDlg(problem, MsgKind::Error, mbOK);
}

bool HelpViewer::showTopic(int context)
{
    const HelpTopic* topic = doc.topic(context);
    if (!topic)
        return false;
    display(topic->title, topic->html, context);
    return true;
}

void HelpViewer::showContents()
{
    sideTabs->setCurrentIndex(0);
    display(doc.contents().title, doc.contents().html, 0);
}

void HelpViewer::showSearch(const QString& text)
{
    sideTabs->setCurrentIndex(1);
    searchText->setText(text);
    filterKeywords(text);
    searchText->setFocus();
    searchText->selectAll();
    if (shownContext < 0)
        display(doc.contents().title, doc.contents().html, 0);
}

void HelpViewer::filterKeywords(const QString& text)
{
    keywordView->clear();
    keywordView->addItems(doc.keywordsStartingWith(text));
    if (keywordView->count() > 0)
        keywordView->setCurrentRow(0);
}

void HelpViewer::showKeyword(const QString& keyword)
{
    foundView->clear();
    const QList<int> contexts = doc.topicsWithKeyword(keyword);
    for (int context : contexts) {
        if (const HelpTopic* topic = doc.topic(context)) {
            auto* item = new QListWidgetItem(topic->title, foundView);
            item->setData(contextRole, context);
        }
    }
    if (!contexts.isEmpty()) {
        foundView->setCurrentRow(0);
        showTopic(contexts.first());
    }
}

void HelpViewer::followLink(const QUrl& link)
{
    const int context = HelpDocument::linkTarget(link.toString());
    if (context == 0)
        showContents();
    else if (context < 0 || !showTopic(context))
        MessageDlg(QStringLiteral("This help topic is missing: ") + link.toString(), MsgKind::Error, mbOK);
}
