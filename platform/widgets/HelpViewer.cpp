#include "HelpViewer.h"

#include "ConnectHandler.h"
#include "FormActivation.h"
#include "MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int contextRole = Qt::UserRole;
}

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), sideTabs(new QTabWidget), contentsView(new QListWidget),
      searchText(new QLineEdit), keywordView(new QListWidget), foundView(new QListWidget),
      topicView(new QTextBrowser)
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
    topicView->setHtml(html);
    shownContext = context;
    setWindowTitle(title.isEmpty() ? doc.title() : doc.title() + QStringLiteral(" - ") + title);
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
