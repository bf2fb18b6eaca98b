#include "platform/report/layout.h"

#include <QDir>
#include <QRegularExpression>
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
/// A section within a section of the same table passes over every row for each row, so that a short layout could
/// otherwise print rows to the power of its depth. Each pass counts its text, less the sections within it, which count
/// their own passes; each printed value counts its length as printed, and each row that a tag reads (a sum, a count)
/// one. That bounds what is printed and the time that it takes. The largest shipped report counts under 500 000 on the
/// sample region, and under 11 000 000 on one of 400 organisations.
constexpr qint64 mostWork = 100'000'000;

QString readTemplate(const QString& path) {
    return QString::fromUtf8(readFile(path));
}

/// How a template's sections nest, following its changes of delimiters as Mustache does.
struct Outline {
    int depth = 0;
    /// For each name, the longest text of one of its sections from the opening tag to the closing one, less the
    /// sections within it.
    std::map<QString, qsizetype> sectionLengths;
};

struct OpenSection {
    QString name;
    qsizetype start = 0;
    qsizetype nested = 0;
};

Outline outline(const QString& text) {
    static const QRegularExpression blanks("\\s+");
    QString open = "{{";
    QString close = "}}";
    Outline outline;
    std::vector<OpenSection> openSections;
    for (qsizetype start = text.indexOf(open); start >= 0; start = text.indexOf(open, start)) {
        const qsizetype tagStart = start;
        start += open.size();
        const qsizetype end = text.indexOf(close, start);
        if (end < 0) break;
        const QString tag = text.sliced(start, end - start).trimmed();
        start = end + close.size();
        if (tag.size() > 1 && tag.startsWith('=') && tag.endsWith('=')) {
            const QStringList delimiters = tag.sliced(1, tag.size() - 2).split(blanks, Qt::SkipEmptyParts);
            if (delimiters.size() == 2) {
                open = delimiters[0];
                close = delimiters[1];
            }
        } else if (tag.startsWith('#') || tag.startsWith('^')) {
            openSections.push_back({tag.sliced(1).trimmed(), tagStart});
            outline.depth = std::max(outline.depth, static_cast<int>(openSections.size()));
        } else if (tag.startsWith('/') && !openSections.empty()) {
            const OpenSection section = openSections.back();
            openSections.pop_back();
            const qsizetype length = start - section.start;
            qsizetype& longest = outline.sectionLengths[section.name];
            longest = std::max(longest, length - section.nested);
            if (!openSections.empty()) openSections.back().nested += length;
        }
    }
    return outline;
}

Outline boundedOutline(const QString& text) {
    if (text.size() > longestText) throw Failure("текст макета с его частями длиннее 250 000 знаков");
    Outline sections = outline(text);
    if (sections.depth > deepestSections) throw Failure("разделы макета вложены друг в друга глубже 20 уровней");
    return sections;
}

/// `$content` is the whole text of the section that calls the partial; `$1` to `$9` are its parts between bars.
QString withArguments(QString partial, const QString& content) {
    const QStringList parts = content.split('|');
    for (int i = 0; i < 9; ++i) partial.replace(QString("$%1").arg(i + 1), parts.value(i).trimmed());
    return partial.replace("$content", content.trimmed());
}

/// Answers Mustache's look-ups as they come, so that only what a layout names is read.
class Context : public mustache::basic_context<std::string> {
public:
    Context(const Report& report, const ReportSources& sources)
        : folder_(sources.layoutFolder), data_(report, sources) {}

    std::string render(const QString& text) const {
        if (++nesting_ > deepestNesting) throw Failure("части макета включают друг друга без конца");
        outlines_.push_back(boundedOutline(text));
        count(text.size());
        mustache::mustache parsed(text.toStdString());
        const std::string html = parsed.is_valid() ? parsed.render(const_cast<Context&>(*this)) : std::string();
        if (!parsed.is_valid()) throw Failure(QString::fromStdString(parsed.error_message()));
        outlines_.pop_back();
        --nesting_;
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
        while (answers_.size() > answersBeforePass_.back()) {
            if (answers_.back().is_list()) {
                for (const mustache::data& item : answers_.back().list_value()) scopeOfItem_.erase(&item);
            }
            answers_.pop_back();
        }
        answersBeforePass_.pop_back();
    }

    const mustache::data* get(const std::string& tag) const override {
        const QString name = QString::fromStdString(tag);
        if (name == "list") return block(tableTemplate);
        const qint64 rowsBefore = data_.rowsRead();
        if (const auto found = data_.lookUp(name)) {
            count(workOf(name, *found) + data_.rowsRead() - rowsBefore);
            return std::visit([this](const auto& value) { return answer(value); }, *found);
        }
        return block([&text = partial(name)](const QString& content) { return withArguments(text, content); });
    }

    /// Rendered here, where the nesting is counted; the braces of the result must not be read as tags again.
    const mustache::data* get_partial(const std::string& name) const override {
        const QString html = QString::fromStdString(render(partial(QString::fromStdString(name))));
        // Mustache prints it once more.
        count(html.size());
        return &answers_.emplace_back(QString(html).replace("{{", "&#123;&#123;").toStdString());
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

    /// What the sections of this name in the template at hand print at most for the answer, and a value its text as
    /// printed. An inverted section over a table without rows passes once.
    qint64 workOf(const QString& name, const LayoutData::Answer& found) const {
        const auto section = outlines_.back().sectionLengths.find(name);
        const qint64 length = section == outlines_.back().sectionLengths.end() ? 0 : section->second;
        if (const auto* passes = std::get_if<std::vector<Scope>>(&found)) {
            return length * std::max<qint64>(1, qint64(passes->size()));
        }
        if (const auto* text = std::get_if<QString>(&found)) return length + escapedLength(*text);
        return length;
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
                "отчет по макету выходит длиннее 100 000 000 знаков: не повторяет ли макет таблицу внутри нее самой?");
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
    mutable std::map<const mustache::data*, Scope> scopeOfItem_;
    std::vector<size_t> answersBeforePass_;
    mutable size_t nesting_ = 0;
    /// Of the templates being rendered, the innermost last.
    mutable std::vector<Outline> outlines_;
    mutable qint64 work_ = 0;
};

}  // namespace

Document fillLayout(const Report& report, const ReportSources& sources) {
    const QString path = pathIn(sources.layoutFolder, report.layout + ".html");
    if (!fileExists(path)) {
        throw Failure("Нет макета отчета " + QDir::toNativeSeparators(path) +
                      ". Восстановите файл из поставки программы.");
    }
    try {
        const std::string html = Context(report, sources).render(readTemplate(path));
        return {report.layout, QString::fromStdString(html), report.continuesPageNumbers};
    } catch (const Failure& failure) {
        // The fault may as well lie in a table that the layout reads.
        throw Failure("Не удалось заполнить макет отчета " + QDir::toNativeSeparators(path) + ": " + failure.text() +
                      "\nЕсли ошибка в самом макете, исправьте его или восстановите из поставки программы.");
    }
}

}  // namespace ezu
