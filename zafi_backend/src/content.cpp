/*
 * Turns JSON documents into one checked Content value and answers lookups on it. readFixtureFolder
 * cuts files into ContentItems; buildContent parses them, groups them by kind and reads each
 * record through a Fields wrapper into its struct. The readers check what can be judged within one
 * record, while ids and links between records wait until everything is loaded, for
 * requireUniqueIds and then checkReferences. A failed check throws, so a half-built Content is not
 * returned. The id lookups hand out pointers into the vectors of the Content itself.
 */
#include "zafi_backend/src/content.h"

#include "zafi_backend/src/fields.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace zafi::backend {
namespace {

// Kinds with a single document: readFixtureFolder keeps the whole value as one item, and
// buildContent fetches it through single().
const std::set<std::string> kSingletonKinds = {"builder", "partner", "theme"};
// Kinds given as an array, cut into one item per element. readFixtureFolder refuses a kind found
// in neither set, so a new one has to be added here as well as read in buildContent.
const std::set<std::string> kListKinds = {"assessments", "assessment_series", "assessment_categories", "body_segments",
                                          "equipment",   "exercises",         "workout_templates",     "status_severity",
                                          "rules",       "infographics",      "relief_flows"};
const std::set<std::string> kAssessmentTypes = {"Drop-down", "Video-Slider", "Multiple Choice", "Discrete slider"};
// checkReferences treats a page that is neither Assessment nor Prescription as an infographic, so
// a further type needs its own branch there.
const std::set<std::string> kPageTypes = {"Assessment", "Prescription", "Infographic"};

// Linear search that returns a pointer into items, or null. The pointer holds only while the
// vector is neither changed nor destroyed. Of two equal ids the first would win, which is why
// loaded lists go through requireUniqueIds.
template <class T>
const T* findById(const std::vector<T>& items, std::int64_t id)
{
    const auto it = std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; });
    return it == items.end() ? nullptr : &*it;
}

// The ids 4, 7, 4 fail at the third item, because insert reports that 4 is already in the set.
// Zero and negative ids fail before that. kind only labels the message.
template <class T>
void requireUniqueIds(const std::vector<T>& items, const std::string& kind)
{
    std::set<std::int64_t> seen;
    for (const T& item : items) {
        if (item.id <= 0)
            throw ShapeError(kind + ": id " + std::to_string(item.id) + " is not a positive integer");
        if (!seen.insert(item.id).second)
            throw ShapeError(kind + ": id " + std::to_string(item.id) + " appears twice");
    }
}

// A missing member gives an empty text, which stands for no media and passes; a path that is given
// must satisfy isSafeMediaPath.
std::string media(const Fields& f, std::string_view key)
{
    std::string path = f.text(key, "");
    if (!path.empty() && !isSafeMediaPath(path))
        f.fail(key, "media path must be relative, without \"..\", of letters, digits, '.', '_', '-' and '/'");
    return path;
}

// Reads the condition shared by rules and relief-flow edges. It does not call finish(), because
// the same object also holds members that belong to the caller, such as score or assessment_id.
// With neither values nor bounds the match accepts any answer.
AnswerMatch readMatch(const Fields& f)
{
    AnswerMatch m;
    m.values = f.texts("values");
    m.min = f.optionalInteger("min");
    m.max = f.optionalInteger("max");
    // matches() looks at values first and would silently ignore a range beside them, so the
    // combination is refused here.
    if (!m.values.empty() && (m.min || m.max))
        f.fail("values", "give either values or a min/max range, not both");
    return m;
}

// Series, category and primary assessment ids are taken as they stand. The records they name may
// not be loaded yet, so checkReferences resolves them later.
Assessment readAssessment(const Fields& f)
{
    Assessment a;
    a.id = f.integer("id");
    a.label = f.text("label");
    a.type = f.text("type");
    if (!kAssessmentTypes.count(a.type))
        f.fail("type", "unknown assessment type \"" + a.type + "\"");
    a.thumbnail = media(f, "thumbnail");
    a.video = media(f, "video");
    a.description = f.text("description");
    a.question = f.text("question", "");
    a.directions = f.text("directions", "");
    a.seriesId = f.optionalInteger("series_id");
    a.categoryId = f.optionalInteger("category_id");
    a.primaryAssessmentId = f.optionalInteger("primary_assessment_id");
    a.subAssessmentOrder = f.integer("sub_assessment_order", 0);
    a.cues = f.texts("cues");
    a.bilateral = f.flag("bilateral", false);
    for (const Fields& v : elements(f.array("values"), f.where() + ".values")) {
        AvailableValue value;
        value.id = v.integer("id");
        value.value = v.text("value");
        value.description = v.text("description");
        value.image = media(v, "image");
        v.finish();
        a.values.push_back(std::move(value));
    }
    f.finish();
    return a;
}

// Equipment stays a list of ids here and is resolved in checkReferences. The cue labels later
// become the text for audio_cue in mediaManifest.
Exercise readExercise(const Fields& f)
{
    Exercise e;
    e.id = f.integer("id");
    e.name = f.text("name");
    e.bilateral = f.flag("bilateral", false);
    e.recommendedDuration = f.integer("recommended_duration", 0);
    e.equipment = f.integers("equipment");
    e.areas = f.texts("areas");
    e.modalities = f.texts("modalities");
    e.tags = f.texts("tags");
    e.video = media(f, "video");
    e.image = media(f, "image");
    e.audioName = media(f, "audio_name");
    e.audioCue = media(f, "audio_cue");
    e.createdAt = f.text("created_at");
    e.updatedAt = f.text("updated_at");
    for (const Fields& c : elements(f.array("cues"), f.where() + ".cues")) {
        e.cues.push_back({c.integer("id"), c.text("label")});
        c.finish();
    }
    f.finish();
    return e;
}

// Works through three nested levels: template, blocks, slots. At each level finish() follows the
// last read, and the result is then moved into its parent.
WorkoutTemplate readTemplate(const Fields& f)
{
    WorkoutTemplate t;
    t.id = f.integer("id");
    t.name = f.text("name");
    t.modality = f.text("modality");
    t.duration = f.integer("duration");
    t.areaOfBody = f.text("area_of_body", "");
    t.description = f.text("description", "");
    t.image = media(f, "image");
    t.tags = f.texts("tags");
    for (const Fields& b : elements(f.array("blocks"), f.where() + ".blocks")) {
        TemplateBlock block;
        block.name = b.text("name");
        block.description = b.text("description", "");
        block.repetitions = b.integer("repetitions", 1);
        for (const Fields& s : elements(b.array("exercises"), b.where() + ".exercises")) {
            TemplateSlot slot;
            slot.exerciseId = s.integer("exercise_id");
            slot.duration = s.integer("duration");
            slot.rest = s.integer("rest", 0);
            slot.reps = s.integer("reps", 0);
            slot.sets = s.integer("sets", 1);
            slot.amrap = s.flag("is_amrap", false);
            slot.timed = s.flag("is_timed", true);
            // The fallback depends on is_timed, so that is read first: a slot with neither member
            // becomes "timed", one with is_timed false and no exercise_type becomes "reps".
            slot.exerciseType = s.text("exercise_type", slot.timed ? "timed" : "reps");
            s.finish();
            block.slots.push_back(std::move(slot));
        }
        b.finish();
        t.blocks.push_back(std::move(block));
    }
    f.finish();
    return t;
}

// Missing numbers fall back to a duration of 20 and to 2 to 4 main exercises. The lists must not
// be empty; the content of each modality is checked later, in checkReferences.
Builder readBuilder(const Fields& f)
{
    Builder b;
    b.durations = f.integers("durations");
    b.areas = f.texts("areas");
    b.anyArea = f.text("any_area", "");
    b.defaultDuration = f.integer("default_duration", 20);
    b.mainMin = f.integer("main_min_exercises", 2);
    b.mainMax = f.integer("main_max_exercises", 4);
    for (const Fields& m : elements(f.array("modalities"), f.where() + ".modalities")) {
        Modality modality;
        modality.name = m.text("name");
        modality.description = m.text("description", "");
        modality.workSeconds = m.integer("work_seconds");
        modality.restSeconds = m.integer("rest_seconds", 0);
        m.finish();
        b.modalities.push_back(std::move(modality));
    }
    // A missing part yields a default BuilderPart. Once the object is present, its three members
    // are read without a fallback.
    const auto part = [&f](std::string_view key) {
        BuilderPart p;
        if (!f.has(key))
            return p;
        const Fields pf = f.object(key);
        p.tag = pf.text("tag");
        p.seconds = pf.integer("seconds");
        p.count = pf.integer("count");
        pf.finish();
        return p;
    };
    b.warmUp = part("warm_up");
    b.coolDown = part("cool_down");
    if (b.durations.empty() || b.modalities.empty() || b.areas.empty())
        throw ShapeError(f.where() + ": durations, areas and modalities must not be empty");
    // Bounds of 3 and 3 pass; 0 and 4 fail the first test, 4 and 2 the second. Afterwards the
    // range holds at least one possible count.
    if (b.mainMin < 1 || b.mainMax < b.mainMin)
        throw ShapeError(f.where() + ": need 1 <= main_min_exercises <= main_max_exercises");
    f.finish();
    return b;
}

// Reads a flow as a graph: each node shows one page and lists its outgoing edges by node id. An
// edge may name a node further down the list, so targets are checked only in checkReferences.
ReliefFlow readReliefFlow(const Fields& f)
{
    ReliefFlow flow;
    flow.id = f.integer("id");
    flow.name = f.text("name");
    flow.startNode = f.integer("start_node");
    for (const Fields& n : elements(f.array("nodes"), f.where() + ".nodes")) {
        ReliefNode node;
        node.id = n.integer("id");
        const Fields page = n.object("page");
        node.pageType = page.text("type");
        node.pageId = page.integer("id");
        page.finish();
        if (!kPageTypes.count(node.pageType))
            page.fail("type", "unknown page type \"" + node.pageType + "\"");
        for (const Fields& e : elements(n.array("next"), n.where() + ".next")) {
            ReliefEdge edge;
            edge.to = e.optionalInteger("to");
            // Without a condition, assessmentId and when keep their default state.
            if (e.has("when")) {
                const Fields w = e.object("when");
                edge.assessmentId = w.integer("assessment_id");
                edge.when = readMatch(w);
                w.finish();
            }
            e.finish();
            node.next.push_back(std::move(edge));
        }
        n.finish();
        flow.nodes.push_back(std::move(node));
    }
    f.finish();
    return flow;
}

// Stops at the first broken link. It needs a complete Content, since records refer to kinds that
// are read after them: assessments, for example, are loaded before the series they name.
void checkReferences(const Content& c)
{
    const auto require = [](bool ok, const std::string& what) {
        if (!ok)
            throw ShapeError(what);
    };
    for (const Assessment& a : c.assessments) {
        const std::string where = "assessment " + std::to_string(a.id);
        if (a.seriesId)
            require(findById(c.series, *a.seriesId), where + ": unknown series " + std::to_string(*a.seriesId));
        if (a.categoryId)
            require(findById(c.categories, *a.categoryId), where + ": unknown category " + std::to_string(*a.categoryId));
        if (a.primaryAssessmentId)
            require(c.assessment(*a.primaryAssessmentId), where + ": unknown primary assessment");
        require(a.type == "Video-Slider" || !a.values.empty(), where + ": needs at least one value");
        for (const AvailableValue& v : a.values)
            require(!v.value.empty(), where + ": a value must not be empty");
    }
    // One set spans the assessments, so value id 12 may not occur under two different assessments
    // either.
    std::set<std::int64_t> valueIds;
    for (const Assessment& a : c.assessments)
        for (const AvailableValue& v : a.values)
            require(valueIds.insert(v.id).second, "assessment value id " + std::to_string(v.id) + " appears twice");
    for (const AssessmentCategory& cat : c.categories)
        for (std::int64_t s : cat.seriesIds)
            require(findById(c.series, s), "category " + std::to_string(cat.id) + ": unknown series " + std::to_string(s));
    for (const Exercise& e : c.exercises)
        for (std::int64_t q : e.equipment)
            require(c.equipmentItem(q), "exercise " + std::to_string(e.id) + ": unknown equipment " + std::to_string(q));
    for (const WorkoutTemplate& t : c.templates)
        for (const TemplateBlock& b : t.blocks)
            for (const TemplateSlot& s : b.slots)
                require(c.exercise(s.exerciseId),
                        "workout template " + std::to_string(t.id) + ": unknown exercise " + std::to_string(s.exerciseId));
    // The order of this list is the ranking that severity() uses; an empty one would leave no
    // valid status for a finding.
    require(!c.statusSeverity.empty(), "status_severity must list the statuses");
    for (const Rule& r : c.rules) {
        const std::string where = "rule for assessment " + std::to_string(r.assessmentId);
        require(c.assessment(r.assessmentId), where + ": unknown assessment");
        for (const Finding& f : r.findings) {
            require(c.bodySegment(f.bodySegmentId), where + ": unknown body segment " + std::to_string(f.bodySegmentId));
            // The first listed status has rank 0 and must pass; only -1 means unlisted.
            require(c.severity(f.status) >= 0, where + ": status \"" + f.status + "\" is not in status_severity");
            for (std::int64_t e : f.exercises)
                require(c.exercise(e), where + ": unknown exercise " + std::to_string(e));
        }
    }
    for (const ReliefFlow& flow : c.reliefFlows) {
        const std::string where = "relief flow " + std::to_string(flow.id);
        require(flow.node(flow.startNode), where + ": unknown start node");
        // Node ids are local to their flow: two flows may both have a node 1, but one flow may not
        // have it twice.
        requireUniqueIds(flow.nodes, where + " nodes");
        for (const ReliefNode& n : flow.nodes) {
            // The page type decides which list pageId belongs to: 5 can be an assessment, an
            // exercise or an infographic. readReliefFlow has let only these three types through.
            if (n.pageType == "Assessment")
                require(c.assessment(n.pageId), where + ": unknown assessment " + std::to_string(n.pageId));
            else if (n.pageType == "Prescription")
                require(c.exercise(n.pageId), where + ": unknown exercise " + std::to_string(n.pageId));
            else
                require(findById(c.infographics, n.pageId), where + ": unknown infographic " + std::to_string(n.pageId));
            for (const ReliefEdge& e : n.next) {
                if (e.to)
                    require(flow.node(*e.to),
                            where + ": node " + std::to_string(n.id) + " leads to unknown node " + std::to_string(*e.to));
                if (e.assessmentId)
                    require(c.assessment(*e.assessmentId), where + ": condition on unknown assessment");
            }
        }
    }
    for (const Modality& m : c.builder.modalities)
        require(!m.name.empty() && m.workSeconds > 0, "builder: a modality needs a name and work_seconds > 0");
}

// Accepts six or eight hex digits after an optional '#'. "#3E66B9" leaves six and passes; "#FFF"
// leaves three and fails.
bool isHexColour(const std::string& text)
{
    std::string_view s = text;
    if (!s.empty() && s.front() == '#')
        s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8)
        return false;
    // isxdigit is undefined for negative values other than EOF, and a plain char can be negative
    // for non-ASCII bytes, hence the cast.
    return std::all_of(s.begin(), s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; });
}

} // namespace

// A list takes precedence and compares whole texts exactly, so case and spaces count. A range
// needs an answer that is an integer as a whole: with min 3 and max 7, "7" matches, while "8" and
// "7.5" do not. Both bounds are inclusive and either may be absent.
bool AnswerMatch::matches(const std::string& answer) const
{
    if (!values.empty())
        return std::find(values.begin(), values.end(), answer) != values.end();
    if (!min && !max)
        return true;
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(answer.data(), answer.data() + answer.size(), number);
    // from_chars stops at the first character it cannot use, so end must have reached the end of
    // the text; "7 days" fails here. A number too large for 64 bits sets ec.
    if (ec != std::errc() || end != answer.data() + answer.size() || answer.empty())
        return false;
    return (!min || number >= *min) && (!max || number <= *max);
}

const ReliefNode* ReliefFlow::node(std::int64_t id) const
{
    return findById(nodes, id);
}

const Assessment* Content::assessment(std::int64_t id) const
{
    return findById(assessments, id);
}
const Exercise* Content::exercise(std::int64_t id) const
{
    return findById(exercises, id);
}
const Equipment* Content::equipmentItem(std::int64_t id) const
{
    return findById(equipment, id);
}
const BodySegment* Content::bodySegment(std::int64_t id) const
{
    return findById(bodySegments, id);
}
const WorkoutTemplate* Content::workoutTemplate(std::int64_t id) const
{
    return findById(templates, id);
}
const ReliefFlow* Content::reliefFlow(std::int64_t id) const
{
    return findById(reliefFlows, id);
}

// The rank is the position in status_severity: three listed statuses give 0, 1 and 2. One that is
// listed twice gets its first position, an unlisted one -1.
int Content::severity(const std::string& status) const
{
    const auto it = std::find(statusSeverity.begin(), statusSeverity.end(), status);
    return it == statusSeverity.end() ? -1 : int(it - statusSeverity.begin());
}

// Lists each media path once with a text describing it. The order of the loops matters: a path
// shared by several records keeps the text of the first one met, assessments before series,
// exercises and templates.
std::vector<Content::MediaEntry> Content::mediaManifest() const
{
    std::vector<MediaEntry> out;
    std::set<std::string> seen;
    const auto add = [&](const std::string& path, const std::string& text) {
        if (!path.empty() && seen.insert(path).second)
            out.push_back({path, text});
    };
    for (const Assessment& a : assessments) {
        add(a.thumbnail, a.label);
        add(a.video, a.label);
        for (const AvailableValue& v : a.values)
            add(v.image, v.description);
    }
    for (const AssessmentSerie& s : series)
        add(s.thumbnail, s.name);
    for (const Exercise& e : exercises) {
        add(e.video, e.name);
        add(e.image, e.name);
        add(e.audioName, e.name);
        // Joins the cue labels into sentences: "Back straight" and "Breathe out" give "Back
        // straight. Breathe out." Without cues the exercise's name is used.
        std::string tips;
        for (const ExerciseCue& cue : e.cues)
            tips += (tips.empty() ? "" : ". ") + cue.label;
        add(e.audioCue, tips.empty() ? e.name : tips + ".");
    }
    for (const WorkoutTemplate& t : templates)
        add(t.image, t.name);
    return out;
}

// Accepts relative paths such as "exercises/squat-1.mp4". Each segment is judged by itself: "a//b"
// has an empty one, "a/../b" and ".hidden/x" have one that starts with a dot. Backslashes, blanks,
// colons and percent signs fail the character test.
bool isSafeMediaPath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // After the last slash find gives npos, which min turns into the path's length. "ab/c"
        // yields the ranges 0 to 2 and 3 to 4; start then becomes 5, past the size of 4, and the
        // loop ends.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == ".." || segment.front() == '.')
            return false;
        for (char ch : segment)
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '_' && ch != '-')
                return false;
        start = end + 1;
    }
    return true;
}

// Throws on the first bad member and stores nothing. Under colors, two members are flags, one is a
// number and the rest are hex colours; under text_styles each entry is an object with font, size
// and weight. Other top-level members are only checked for null here.
void checkTheme(const json::object& theme)
{
    // Fields is built from a json::value, so the object is copied into a named one that lasts
    // until the end of the function.
    const json::value wrapped = theme;
    const Fields f(wrapped, "theme");
    // Every member the theme answer carries has a value: null fits no member of it.
    const auto noNulls = [](const Fields& where, const json::object& object) {
        for (const auto& member : object)
            if (member.value().is_null())
                where.fail(member.key(), "null is not a value here; leave the member out");
    };
    noNulls(f, theme);
    if (const json::value* colours = f.value("colors")) {
        const Fields c(*colours, "theme.colors");
        noNulls(c, colours->get_object());
        for (const auto& member : colours->get_object()) {
            const std::string key(member.key());
            // The key decides the expected type. A new member that is not a colour needs its own
            // branch, or it is refused as a bad hex colour.
            if (key == "hide_drop_shadow" || key == "show_assessment_preview_close_icon")
                (void)c.flag(key, false);
            else if (key == "cta_button_radius") {
                if (!member.value().is_number())
                    c.fail(key, "expected a number");
            } else {
                const std::string colour = c.text(key);
                if (!isHexColour(colour))
                    c.fail(key, "expected a hex colour such as \"#3E66B9\"");
            }
        }
    }
    if (const json::value* styles = f.value("text_styles")) {
        const Fields s(*styles, "theme.text_styles");
        noNulls(s, styles->get_object());
        for (const auto& member : styles->get_object()) {
            const Fields style = s.object(member.key());
            noNulls(style, member.value().get_object());
            (void)style.optionalText("font");
            (void)style.optionalInteger("size");
            (void)style.optionalInteger("weight");
            style.finish();
        }
    }
}

// Takes the *.json files directly in folder, without its subfolders. Only JSON syntax, kind names
// and the array form of list kinds are checked here; the shape of each document is left to
// buildContent.
std::vector<ContentItem> readFixtureFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting keeps the order of the items, and which error is
    // reported first, the same from run to run.
    std::sort(files.begin(), files.end());
    if (files.empty())
        throw std::runtime_error(folder.string() + ": no fixture files (*.json)");

    std::vector<ContentItem> items;
    std::set<std::string> kinds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        // A file that cannot be opened leaves the text empty, which the parser then reports as
        // invalid JSON.
        text << in.rdbuf();
        boost::system::error_code ec;
        const json::value doc = json::parse(text.str(), ec);
        if (ec)
            throw std::runtime_error(file.string() + ": not valid JSON: " + ec.message());
        if (!doc.is_object())
            throw std::runtime_error(file.string() + ": expected an object of content kinds");
        for (const auto& member : doc.get_object()) {
            const std::string kind(member.key());
            if (!kSingletonKinds.count(kind) && !kListKinds.count(kind))
                throw std::runtime_error(file.string() + ": unknown content kind \"" + kind + "\"");
            // The set spans the files, so a kind cannot be split over two of them; the positions
            // of both halves would start at 0.
            if (!kinds.insert(kind).second)
                throw std::runtime_error(file.string() + ": content kind \"" + kind + "\" is given twice");
            if (kSingletonKinds.count(kind)) {
                items.push_back({kind, 0, json::serialize(member.value())});
                continue;
            }
            if (!member.value().is_array())
                throw std::runtime_error(file.string() + ": \"" + kind + "\" must be an array");
            // Positions restart at 0 for each kind and record the order in the array. An empty
            // array adds no items.
            std::int64_t position = 0;
            for (const json::value& element : member.value().get_array())
                items.push_back({kind, position++, json::serialize(element)});
        }
    }
    return items;
}

// Builds the whole content or throws. Documents are read in the order of items; position serves
// only the message about broken JSON and does not sort them. Partner and builder are required and
// theme is optional. A list kind without items stays empty, which checkReferences refuses for
// status_severity.
Content buildContent(const std::vector<ContentItem>& items)
{
    std::map<std::string, std::vector<json::value>> byKind;
    for (const ContentItem& item : items) {
        boost::system::error_code ec;
        json::value v = json::parse(item.doc, ec);
        if (ec)
            throw ShapeError(item.kind + "[" + std::to_string(item.position) + "]: not valid JSON");
        byKind[item.kind].push_back(std::move(v));
    }
    // Returns a reference, hence the static empty vector for a kind without items. byKind is not
    // changed after this point, so the references stay valid while the readers run.
    const auto list = [&byKind](const std::string& kind) -> const std::vector<json::value>& {
        static const std::vector<json::value> none;
        const auto it = byKind.find(kind);
        return it == byKind.end() ? none : it->second;
    };
    const auto each = [&list](const std::string& kind, auto read) {
        const auto& docs = list(kind);
        for (std::size_t i = 0; i < docs.size(); ++i)
            read(Fields(docs[i], kind + "[" + std::to_string(i) + "]"));
    };
    // Demands exactly one document: none or several both throw.
    const auto single = [&list](const std::string& kind) -> const json::value& {
        const auto& docs = list(kind);
        if (docs.size() != 1)
            throw ShapeError("content kind \"" + kind + "\" is missing");
        return docs.front();
    };

    Content c;
    {
        const Fields partner(single("partner"), "partner");
        c.partnerId = partner.integer("id");
        (void)partner.text("name", "");
        partner.finish();
    }
    each("assessments", [&c](const Fields& f) { c.assessments.push_back(readAssessment(f)); });
    each("assessment_series", [&c](const Fields& f) {
        AssessmentSerie s;
        s.id = f.integer("id");
        s.name = f.text("name");
        s.order = f.integer("order", 0);
        s.description = f.text("description");
        s.thumbnail = media(f, "thumbnail");
        f.finish();
        c.series.push_back(std::move(s));
    });
    each("assessment_categories", [&c](const Fields& f) {
        AssessmentCategory cat;
        cat.id = f.integer("id");
        cat.name = f.text("name");
        cat.order = f.integer("order", 0);
        cat.seriesIds = f.integers("series_ids");
        f.finish();
        c.categories.push_back(std::move(cat));
    });
    each("body_segments", [&c](const Fields& f) {
        // A braced list is evaluated from left to right, so the id is read before the label.
        c.bodySegments.push_back({f.integer("id"), f.text("label")});
        f.finish();
    });
    each("equipment", [&c](const Fields& f) {
        c.equipment.push_back({f.integer("id"), f.text("label")});
        f.finish();
    });
    each("exercises", [&c](const Fields& f) { c.exercises.push_back(readExercise(f)); });
    each("workout_templates", [&c](const Fields& f) { c.templates.push_back(readTemplate(f)); });
    c.builder = readBuilder(Fields(single("builder"), "builder"));
    // The statuses are bare texts, not objects, so they do not go through Fields. Their order is
    // kept because severity() ranks by it.
    for (const json::value& status : list("status_severity")) {
        if (!status.is_string())
            throw ShapeError("status_severity: expected texts");
        c.statusSeverity.emplace_back(status.get_string());
    }
    each("rules", [&c](const Fields& f) {
        Rule r;
        r.assessmentId = f.integer("assessment_id");
        r.when = readMatch(f);
        r.score = f.optionalInteger("score");
        // The score may be left out; 0 and 100 themselves are allowed.
        if (r.score && (*r.score < 0 || *r.score > 100))
            f.fail("score", "must lie between 0 and 100");
        for (const Fields& fi : elements(f.array("findings"), f.where() + ".findings")) {
            Finding finding;
            finding.bodySegmentId = fi.integer("body_segment_id");
            finding.status = fi.text("status");
            finding.exercises = fi.integers("exercises");
            fi.finish();
            r.findings.push_back(std::move(finding));
        }
        f.finish();
        c.rules.push_back(std::move(r));
    });
    each("infographics", [&c](const Fields& f) {
        c.infographics.push_back({f.integer("id"), f.text("title")});
        f.finish();
    });
    each("relief_flows", [&c](const Fields& f) { c.reliefFlows.push_back(readReliefFlow(f)); });
    // The theme's content is checked even when serve is false, so mistakes show up before it is
    // switched on. Only serve decides whether it is stored in c.theme.
    if (!list("theme").empty()) {
        const Fields theme(single("theme"), "theme");
        const bool serve = theme.flag("serve", false);
        const Fields content = theme.object("content");
        // checkTheme takes a json::object, not a Fields, so the same member is fetched once more
        // in its raw form.
        const json::object& object = single("theme").get_object().at("content").get_object();
        (void)content;
        checkTheme(object);
        theme.finish();
        if (serve)
            c.theme = object;
    }

    // Uniqueness comes before checkReferences, whose lookups stop at the first match and would not
    // notice a second record with the same id.
    requireUniqueIds(c.assessments, "assessments");
    requireUniqueIds(c.series, "assessment_series");
    requireUniqueIds(c.categories, "assessment_categories");
    requireUniqueIds(c.bodySegments, "body_segments");
    requireUniqueIds(c.equipment, "equipment");
    requireUniqueIds(c.exercises, "exercises");
    requireUniqueIds(c.templates, "workout_templates");
    requireUniqueIds(c.infographics, "infographics");
    requireUniqueIds(c.reliefFlows, "relief_flows");
    checkReferences(c);
    return c;
}

} // namespace zafi::backend
