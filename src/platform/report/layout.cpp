#include "platform/report/layout.h"

#include <QDir>
#include <algorithm>
#include <deque>
#include <kainjow/mustache.hpp>

#include "platform/files/files.h"
#include "platform/report/column_list.h"
#include "platform/report/layout_data.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

namespace mustache = kainjow::mustache;

/// Partials that include one another would otherwise overflow the stack.
constexpr size_t deepestNesting = 40;
/// Mustache copies the text of every section that it parses, so a long text of deep sections would take gigabytes.
/// Real layouts, with their partials filled in, stay far below both: under 5 000 characters, three sections deep.
constexpr qsizetype longestText = 250'000;
constexpr int deepestSections = 20;

/// A section within a section of the same table passes over every row for each row, and partials that each print the
/// next twice print two to the power of their number, so that a short layout could otherwise work without end. All
/// that filling in does is counted, each kind of work as the characters that printing would take as long (the
/// benchmark of runaway layouts measures them), and refused beyond a limit that keeps any layout within two seconds
/// and 300 MB:
/// - each pass its text, less the sections within it, which count their own passes;
/// - each printed value its length as printed, and each look-up what answering it takes;
/// - each row that a tag reads (a sum, a count), and each section around it that a name is sought in;
/// - each template that is filled in (a layout, a partial, a list) its reading, in which each blank and line end is a
///   piece of its own, the texts of its sections, which Mustache copies, and its result, which is copied into the text
///   that called it;
/// - each placing of a partial's arguments the texts that it goes through;
/// - finding the tags after a change to long delimiters, which are compared at every character.
/// The largest shipped report counts under 32 000 000 on a region of 400 organisations.
constexpr qint64 mostWork = 50'000'000;
constexpr qint64 costOfARender = 200;
constexpr qint64 costOfAPass = 12;
constexpr qint64 costOfALookUp = 32;
constexpr qint64 costOfARow = 6;
/// Each section around the rows at hand that a name is sought in.
constexpr qint64 costOfAScope = 2;
/// Mustache makes a piece of every blank and line end of a template that it reads, and of each word between them.
constexpr qint64 costOfABlank = 8;
/// Comparing characters of a delimiter is much quicker than any other unit of work.
constexpr qint64 comparisonsOfAUnit = 128;
/// Some hundredth of a second of filling in.
constexpr qint64 workBetweenCalls = 1'000'000;
/// The name of the tags by which a partial's print is given to Mustache; a layout's own tag of that name is looked up
/// as any other.
const std::string printedPiece = "\x01";

qint64 blanksIn(const QString& text) {
    return std::ranges::count_if(text, [](QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

QString readTemplate(const QString& path) {
    return QString::fromUtf8(readFile(path));
}

Failure textTooLong() {
    return Failure("текст макета с его частями длиннее 250 000 знаков");
}

/// Mustache knows ASCII blanks only, so a name that ends in a no-break space keeps it.
bool isBlankToMustache(QChar c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

QStringView trimmedAsMustache(QStringView text) {
    while (!text.isEmpty() && isBlankToMustache(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && isBlankToMustache(text.back())) text.chop(1);
    return text;
}

/// How a template's sections nest, reading its tags and changes of delimiters as Mustache does.
struct Outline {
    int depth = 0;
    /// For each name, the longest text of one of its sections from the opening tag to the closing one, less the
    /// sections within it.
    std::map<QString, qsizetype> sectionLengths;
    /// What Mustache copies for the sections: each one's whole text.
    qint64 sectionTexts = 0;
    /// Finding the tags compares the delimiters at every character: what delimiters longer than `{{` and `}}` add, at
    /// most, from where they were set to the end, less what later ones took over.
    qint64 delimiterComparisons = 0;
};

struct OpenSection {
    QString name;
    qsizetype start = 0;
    qsizetype nested = 0;
};

/// The delimiters of `{{=<% %>=}}`, or nothing where Mustache refuses them.
std::optional<std::pair<QString, QString>> delimitersOf(QStringView tag) {
    if (tag.size() < 5 || !tag.endsWith('=')) return std::nullopt;
    const QStringView inner = trimmedAsMustache(tag.sliced(1, tag.size() - 2));
    const qsizetype space = inner.indexOf(' ');
    if (space < 0) return std::nullopt;
    qsizetype end = space + 1;
    while (end < inner.size() && inner[end] == ' ') ++end;
    const QString open = inner.first(space).toString(), close = inner.sliced(end).toString();
    const auto isValid = [](const QString& delimiter) {
        return std::ranges::none_of(delimiter, [](QChar c) { return c == '=' || isBlankToMustache(c); });
    };
    if (!isValid(open) || !isValid(close)) return std::nullopt;
    return std::pair(open, close);
}

Outline outline(const QString& text) {
    const QString braces = "{{";
    QString open = braces;
    QString close = "}}";
    Outline outline;
    std::vector<OpenSection> openSections;
    for (qsizetype start = text.indexOf(open); start >= 0; start = text.indexOf(open, start)) {
        const qsizetype tagStart = start;
        start += open.size();
        // `{{{name}}}` prints a value unescaped, whatever it begins with.
        const bool isUnescaped = open == braces && close == "}}" && start < text.size() && text[start] == '{';
        const QString& tagEnd = isUnescaped ? QStringLiteral("}}}") : close;
        if (isUnescaped) ++start;
        const qsizetype end = text.indexOf(tagEnd, start);
        if (end < 0) break;
        const QStringView tag = trimmedAsMustache(QStringView(text).sliced(start, end - start));
        start = end + tagEnd.size();
        // Mustache reads a change of delimiters even within `{{{` and `}}}`.
        if (tag.isEmpty() || (isUnescaped && !tag.startsWith('='))) continue;
        if (tag.startsWith('=')) {
            const auto delimiters = delimitersOf(tag);
            // Mustache refuses the template.
            if (!delimiters) break;
            const auto longerThanBraces = [&] { return std::max<qint64>(0, open.size() + close.size() - 4); };
            outline.delimiterComparisons -= (text.size() - start) * longerThanBraces();
            std::tie(open, close) = *delimiters;
            outline.delimiterComparisons += (text.size() - start) * longerThanBraces();
            // Finding the rest of the tags would take longer than filling the report in may.
            if (outline.delimiterComparisons / comparisonsOfAUnit > mostWork) break;
        } else if (tag.startsWith('#') || tag.startsWith('^')) {
            openSections.push_back({trimmedAsMustache(tag.sliced(1)).toString(), tagStart});
            outline.depth = std::max(outline.depth, static_cast<int>(openSections.size()));
        } else if (tag.startsWith('/') && !openSections.empty()) {
            const OpenSection section = openSections.back();
            openSections.pop_back();
            const qsizetype length = start - section.start;
            qsizetype& longest = outline.sectionLengths[section.name];
            longest = std::max(longest, length - section.nested);
            outline.sectionTexts += length;
            if (!openSections.empty()) openSections.back().nested += length;
        }
    }
    return outline;
}

Outline boundedOutline(const QString& text) {
    if (text.size() > longestText) throw textTooLong();
    Outline sections = outline(text);
    if (sections.depth > deepestSections) throw Failure("разделы макета вложены друг в друга глубже 20 уровней");
    return sections;
}

/// Puts `value` in place of every `placeholder`, refusing before it is made a text that would be too long.
void substitute(QString& text, const QString& placeholder, const QString& value) {
    const qint64 grown = text.size() + qint64(text.count(placeholder)) * (value.size() - placeholder.size());
    if (grown > longestText) throw textTooLong();
    text.replace(placeholder, value);
}

/// `$content` is the whole text of the section that calls the partial; `$1` to `$9` are its parts between bars.
QString withArguments(QString partial, const QString& content) {
    const QStringList parts = content.split('|');
    for (int i = 0; i < 9; ++i) substitute(partial, QString("$%1").arg(i + 1), parts.value(i).trimmed());
    substitute(partial, "$content", content.trimmed());
    return partial;
}

/// Answers Mustache's look-ups as they come, so that only what a layout names is read.
class Context : public mustache::basic_context<std::string> {
public:
    Context(const Report& report, const ReportSources& sources, const std::function<void()>& working)
        : folder_(sources.layoutFolder),
          data_(report, sources,
                [this](qint64 rows, qint64 sections) { count(rows * costOfARow + sections * costOfAScope); }),
          working_(working) {}

    std::string render(const QString& text) const {
        if (++nesting_ > deepestNesting) throw Failure("части макета включают друг друга без конца");
        // Mustache holds what it read of each template until the template is filled in.
        textsBeingFilled_ += text.size();
        if (textsBeingFilled_ > longestText) throw textTooLong();
        outlines_.push_back(boundedOutline(text));
        const Outline& read = outlines_.back();
        count(costOfARender + text.size() + costOfABlank * blanksIn(text) + read.sectionTexts +
              read.delimiterComparisons / comparisonsOfAUnit);
        answersBeforePass_.push_back(answers_.size());
        mustache::mustache parsed(text.toStdString());
        std::string html = parsed.is_valid() ? parsed.render(const_cast<Context&>(*this)) : std::string();
        if (!parsed.is_valid()) throw Failure(QString::fromStdString(parsed.error_message()));
        // Mustache is done with what the tags were answered with.
        forgetAnswersFrom(answersBeforePass_.back());
        answersBeforePass_.pop_back();
        outlines_.pop_back();
        --nesting_;
        textsBeingFilled_ -= text.size();
        count(qint64(html.size()));
        return html;
    }

    void push(const mustache::data* item) override {
        const auto found = scopeOfItem_.find(item);
        data_.enter(found == scopeOfItem_.end() ? Scope() : found->second);
        answersBeforePass_.push_back(answers_.size());
    }

    /// Mustache is done with what the tags of the pass were answered with, which would otherwise pile up.
    void pop() override {
        data_.leave();
        forgetAnswersFrom(answersBeforePass_.back());
        answersBeforePass_.pop_back();
    }

    const mustache::data* get(const std::string& tag) const override {
        // Mustache is done with the answers to the tags before this one in the pass or the template: a section that
        // it is still filling in has begun a pass of its own, and a block or a partial a template of its own. A
        // template of thousands of tags that each name a table would otherwise hold every row for each of them.
        forgetAnswersFrom(answersBeforePass_.back());
        if (tag == printedPiece && !printedPieces_.empty()) {
            const mustache::data* piece = &answers_.emplace_back(std::move(printedPieces_.front()));
            printedPieces_.pop_front();
            return piece;
        }
        count(costOfALookUp);
        const QString name = QString::fromStdString(tag);
        if (name == "list") return block([this](const QString& columns) { return table(columns); });
        if (const auto found = data_.lookUp(name)) {
            count(workOf(name, *found));
            return std::visit([this](const auto& value) { return answer(value); }, *found);
        }
        return block([this, &text = partial(name)](const QString& content) {
            // Each placing goes through the text once.
            count(text.size() + content.size());
            return withArguments(text, content);
        });
    }

    /// Rendered here, where the nesting is counted; the braces of the result must not be read as tags again.
    const mustache::data* get_partial(const std::string& name) const override {
        const QString html = QString::fromStdString(render(partial(QString::fromStdString(name))));
        // Mustache prints it once more.
        count(html.size());
        return &answers_.emplace_back(asPrinted(QString(html).replace("{{", "&#123;&#123;").toStdString()));
    }

private:
    const QString& partial(const QString& name) const {
        if (!partials_.contains(name)) {
            const QString path = pathIn(folder_, "partials/" + name + ".html");
            if (!fileExists(path)) throw unknownName(name);
            partials_[name] = readTemplate(path);
        }
        return partials_[name];
    }

    /// The template of the table that a list describes: its reading goes through the list, and its making through
    /// what it makes.
    QString table(const QString& columns) const {
        count(4 * columns.size());
        QString made = tableTemplate(columns);
        count(made.size());
        return made;
    }

    /// What the sections of this name in the template at hand cost at most for the answer, and a value its text as
    /// printed. An inverted section over a table without rows passes once.
    qint64 workOf(const QString& name, const LayoutData::Answer& found) const {
        const auto section = outlines_.back().sectionLengths.find(name);
        const qint64 length = section == outlines_.back().sectionLengths.end() ? 0 : section->second;
        if (const auto* passes = std::get_if<std::vector<Scope>>(&found)) {
            return (length + costOfAPass) * std::max<qint64>(1, qint64(passes->size()));
        }
        if (const auto* text = std::get_if<QString>(&found)) return length + escapedLength(*text);
        return length;
    }

    /// Mustache reads what a partial gives as a template, which would make a piece of every blank and line end of a
    /// print that may be millions of characters long. It is given the first and the last line end of the print, which
    /// end its lines as the print's own would, and tags that print the text before, between and after them as it
    /// stands: the lines between print whole, as Mustache prints every line that holds no tag of a section.
    std::string asPrinted(std::string html) const {
        // Mustache ends a line at "\r\n", "\n" or "\r".
        const size_t first = html.find_first_of("\r\n");
        const auto lineEndAt = [&](size_t at) { return html.compare(at, 2, "\r\n") == 0 ? 2 : 1; };
        const std::string tag = "{{{" + printedPiece + "}}}";
        if (first == std::string::npos) {
            printedPieces_.push_back(std::move(html));
            return tag;
        }
        size_t last = html.find_last_of("\r\n");
        if (html[last] == '\n' && last > first && html[last - 1] == '\r') --last;
        const size_t firstEnd = first + lineEndAt(first), lastEnd = last + lineEndAt(last);
        printedPieces_.push_back(html.substr(0, first));
        std::string printed = tag + html.substr(first, firstEnd - first) + tag;
        if (last > first) {
            printedPieces_.push_back(html.substr(firstEnd, last - firstEnd));
            printed += html.substr(last, lastEnd - last) + tag;
        }
        printedPieces_.push_back(html.substr(lastEnd));
        return printed;
    }

    void forgetAnswersFrom(size_t first) const {
        while (answers_.size() > first) {
            if (answers_.back().is_list()) {
                for (const mustache::data& item : answers_.back().list_value()) scopeOfItem_.erase(&item);
            }
            answers_.pop_back();
        }
    }

    /// Mustache writes `&quot;` for a quote, six characters for one.
    static qint64 escapedLength(const QString& text) {
        return text.size() + 4 * text.count('&') + 3 * (text.count('<') + text.count('>')) +
               5 * (text.count('"') + text.count('\''));
    }

    void count(qint64 work) const {
        work_ += work;
        if (work_ > mostWork) {
            throw Failure(
                "отчет по макету выходит длиннее 50 000 000 знаков: не повторяет ли макет таблицу внутри нее самой?");
        }
        if (working_ && work_ >= nextCall_) {
            nextCall_ = work_ + workBetweenCalls;
            working_();
        }
    }

    const mustache::data* answer(bool truth) const { return &answers_.emplace_back(truth); }

    const mustache::data* answer(const QString& text) const {
        return text.isEmpty() ? answer(false) : &answers_.emplace_back(text.toStdString());
    }

    const mustache::data* answer(const std::vector<Scope>& scopes) const {
        const mustache::data& items = answers_.emplace_back(mustache::list(scopes.size()));
        for (size_t i = 0; i < scopes.size(); ++i) scopeOfItem_[&items.list_value()[i]] = scopes[i];
        return &items;
    }

    /// A section whose text `expand` turns into the template that is printed in its place.
    const mustache::data* block(std::function<QString(const QString&)> expand) const {
        return &answers_.emplace_back(
            mustache::lambda2([this, expand = std::move(expand)](const std::string& text, const mustache::renderer&) {
                return render(expand(QString::fromStdString(text)));
            }));
    }

    QString folder_;
    LayoutData data_;
    mutable std::map<QString, QString> partials_;
    // Mustache holds plain pointers to what it is given.
    mutable std::deque<mustache::data> answers_;
    /// What a partial printed, for the tags of `asPrinted` that Mustache looks up next.
    mutable std::deque<std::string> printedPieces_;
    mutable std::map<const mustache::data*, Scope> scopeOfItem_;
    /// For each pass and template being filled in, the innermost last, how many answers there were before it.
    mutable std::vector<size_t> answersBeforePass_;
    mutable size_t nesting_ = 0;
    mutable qsizetype textsBeingFilled_ = 0;
    /// Of the templates being rendered, the innermost last.
    mutable std::vector<Outline> outlines_;
    mutable qint64 work_ = 0;
    const std::function<void()>& working_;
    mutable qint64 nextCall_ = workBetweenCalls;
};

}  // namespace

Document fillLayout(const Report& report, const ReportSources& sources, const std::function<void()>& working) {
    const QString path = pathIn(sources.layoutFolder, report.layout + ".html");
    if (!fileExists(path)) {
        throw Failure("Нет макета отчета " + QDir::toNativeSeparators(path) +
                      ". Восстановите файл из поставки программы.");
    }
    try {
        const QString html = QString::fromStdString(Context(report, sources, working).render(readTemplate(path)));
        // What Qt then makes of it is bounded where it is laid out, apart from the windows.
        return {report.layout, html, report.continuesPageNumbers, report.job};
    } catch (const Failure& failure) {
        // The fault may as well lie in a table that the layout reads.
        throw Failure("Не удалось заполнить макет отчета " + QDir::toNativeSeparators(path) + ": " + failure.text() +
                      "\nЕсли ошибка в самом макете, исправьте его или восстановите из поставки программы.");
    }
}

}  // namespace ezu
