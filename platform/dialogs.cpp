#include "dialogs.h"

#include "forms.h"
#include "deferred.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace {

// How much of a long quote the box keeps at each end, a few lines of the box each:
// QLabel lays out its whole text before it shows.
constexpr qsizetype KeptChars = 150;
constexpr int KeptBreaks = 4;

constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;
constexpr char16_t LeftToRightMark = 0x200e;
constexpr char16_t ZeroWidthSpace = 0x200b;

bool IsLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || (c >= 0x1c && c <= 0x1e) || c == 0x85 ||
           c == 0x2028 || c == 0x2029;
}

// The character boundary nearest to cut in s, looking back (or forward) from it, so
// that a cut splits no surrogate pair and parts no mark from its letter. Only a short
// stretch around cut is examined: the text may be millions of characters long.
qsizetype CharacterBoundary(QStringView s, qsizetype cut, bool forward)
{
    constexpr qsizetype Reach = 32;
    const qsizetype from = std::max<qsizetype>(0, cut - Reach);
    const qsizetype to = std::min(s.size(), cut + Reach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s.constData() + from, to - from);
    finder.setPosition(cut - from);
    if (finder.isAtBoundary())
        return cut;
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (found > 0 && found < to - from)
        return from + found;
    // A cluster longer than the stretch: at least keep the surrogate pair whole.
    if (cut > 0 && cut < s.size() && s[cut].isLowSurrogate() && s[cut - 1].isHighSurrogate())
        return forward ? cut + 1 : cut - 1;
    return cut;
}

// Where the kept start of a quote ends.
qsizetype HeadEnd(QStringView quote)
{
    const qsizetype limit = std::min(quote.size(), KeptChars);
    int breaks = 0;
    for (qsizetype i = 0; i < limit; ++i) {
        if (IsLineBreak(quote[i].unicode()) && ++breaks > KeptBreaks)
            return i;
    }
    return limit == quote.size() ? limit : CharacterBoundary(quote, limit, false);
}

// Where the kept end of a quote starts.
qsizetype TailStart(QStringView quote)
{
    const qsizetype limit = std::max<qsizetype>(0, quote.size() - KeptChars);
    int breaks = 0;
    for (qsizetype i = quote.size(); i > limit; --i) {
        if (IsLineBreak(quote[i - 1].unicode()) && ++breaks > KeptBreaks)
            return i;
    }
    return limit == 0 ? 0 : CharacterBoundary(quote, limit, true);
}

// One line of the quote inside an isolate of its own. A pop of the user's that would
// close our isolate closes an empty one put before it instead, and isolates the user
// leaves open are closed before ours, so the isolate ends where the quote does.
void AppendIsolated(QString& out, QStringView line)
{
    out += QChar(FirstStrongIsolate);
    int open = 0;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if (u >= 0x2066 && u <= 0x2068)
            ++open;
        else if (u == PopDirectionalIsolate) {
            if (open > 0)
                --open;
            else
                out += QChar(FirstStrongIsolate);
        }
        out += c;
    }
    out += QString(open, QChar(PopDirectionalIsolate));
    out += QChar(PopDirectionalIsolate);
}

// The quote with a zero-width space wherever it runs longer than a few letters without
// a place to break a line. QMessageBox makes a box as wide as its longest unbreakable
// stretch, up to the whole width of a small screen with the frame left off it; with
// these breaks the box keeps its usual width and wraps the quote inside it.
QString WithLineBreaks(QStringView quote)
{
    constexpr qsizetype LongestRun = 30;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, quote.constData(), quote.size());
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, quote.constData(), quote.size());
    QString out;
    qsizetype from = 0, run = 0;
    for (qsizetype at = letters.toNextBoundary(); at > 0; at = letters.toNextBoundary()) {
        out.append(quote.mid(from, at - from));
        run += at - from;
        from = at;
        lines.setPosition(at);
        if (lines.isAtBoundary()) {
            run = 0;
        } else if (run >= LongestRun) {
            out += QChar(ZeroWidthSpace);
            run = 0;
        }
    }
    return out;
}

// The text as the box shows it. Each line of the quote is isolated on its own: a line
// break ends the bidirectional paragraph, and with it any isolate opened before it.
// Every paragraph starts with a left-to-right mark: the sentence is English, and the
// label takes a paragraph's direction from its first letter, isolated or not, so a
// quote starting in Hebrew would otherwise turn the whole sentence around.
QString DisplayText(const TMessageBoxRequest& request)
{
    const QString& text = request.Text;
    if (request.QuoteStart < 0 || request.QuoteStart > text.size())
        return text;
    const qsizetype start = request.QuoteStart;
    const qsizetype length = std::clamp<qsizetype>(request.QuoteLength, 0, text.size() - start);
    const QStringView quote = QStringView(text).mid(start, length);

    QString shown;
    const qsizetype headEnd = HeadEnd(quote), tailStart = TailStart(quote);
    if (headEnd < tailStart) {
        shown.append(quote.left(headEnd));
        shown.append(QChar(0x2026));
        shown.append(quote.mid(tailStart));
    } else {
        shown = quote.toString();
    }
    shown = WithLineBreaks(shown);

    QString out = QChar(LeftToRightMark) + text.left(start);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= shown.size(); ++i) {
        if (i < shown.size() && !IsLineBreak(shown[i].unicode()))
            continue;
        AppendIsolated(out, QStringView(shown).mid(lineStart, i - lineStart));
        if (i < shown.size()) {
            out += shown[i];
            out += QChar(LeftToRightMark);
        }
        lineStart = i + 1;
    }
    out.append(QStringView(text).mid(start + length));
    return out;
}

TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

void ShowRealBox(const TMessageBoxRequest& request)
{
    // No parent: the box centres itself on the screen. The text is set only once it is
    // known to be plain, so no markup in it is ever rendered or fetched.
    QMessageBox box(request.Icon == TMsgIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    request.Caption, QString(), QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(request));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// Takes down the busy cursors while it lives, and puts them back afterwards.
class TCursorPause {
public:
    TCursorPause()
    {
        while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
            taken.push_back(*cursor);
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~TCursorPause()
    {
        for (auto c = taken.rbegin(); c != taken.rend(); ++c)
            QGuiApplication::setOverrideCursor(*c);
    }
    TCursorPause(const TCursorPause&) = delete;
    TCursorPause& operator=(const TCursorPause&) = delete;

private:
    std::vector<QCursor> taken;  // the innermost last
};

}  // namespace

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook)
{
    TMessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void ShowMessageBox(const QString& text, TMsgIcon icon, qsizetype quoteStart, qsizetype quoteLength)
{
    // The log must be current while the box holds the command up.
    FlushDeferred();
    const TMessageBoxRequest request{Application ? Application->Title() : QString(), text, icon, quoteStart,
                                     quoteLength};
    // The box waits for the user, so it must not look busy.
    const TCursorPause pause;
    if (Hook())
        Hook()(request);
    else
        ShowRealBox(request);
}

void ShowMessage(const QString& text)
{
    ShowMessageBox(text, TMsgIcon::None);
}
