// The cryptogram's quotes from the citations of Webster's 1913 dictionary (see QuotesCG.h): the dictd text of
// dict-gcide, its author marks read through a table of the dictionary's abbreviations and WordNet's persons, and
// the plain modern words a quote may hold.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "modes/letterfill/tools/QuotesCG.h"
#include "modes/letterfill/tools/QuotesTextCG.h"
#include "shell/CommonStrings.h"
#include "tools/leveltool/Words.h"

namespace quotescg {

namespace {

// Returns a copy, so the result does not depend on the life of the view passed in. Inner blanks
// stay as they are.
std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

// Puts one blank between words, so BlankTokens followed by Join shrinks each run of blanks to a
// single one. ReadMark relies on this to compare a mark with the table's spelling.
std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Counts blanks only: a tab ends the count, so a line that starts with a tab has indent 0.
size_t Indent(const std::string& line) {
  size_t k = 0;
  while (k < line.size() && line[k] == ' ') ++k;
  return k;
}

// True for the empty line too, which lets GcideCitations read line[0] after this test has failed.
bool Blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// An entry's headword: the text before its pronunciation ("Abandon \A*ban"don\ ..."), or for an entry that starts
// with the pronunciation ("\Aa*ron"ic*al\ ...") that pronunciation without its accent and syllable marks.
std::string HeadwordOf(const std::string& line) {
  // The pronunciation runs from the first backslash to the second. Dropping '*', '"' and '`' turns
  // "\Aa*ron"ic*al\" into "Aaronical"; without a second backslash there is no headword.
  if (!line.empty() && line[0] == '\\') {
    size_t end = line.find('\\', 1);
    if (end == std::string::npos) return "";
    std::string word;
    for (char c : line.substr(1, end - 1))
      if (c != '*' && c != '"' && c != '`') word.push_back(c);
    // A pronunciation that holds a '[' is not used as a spelling: the headword becomes "", and
    // GcideCitations passes over the paragraphs beneath it until the next headword.
    return word.find('[') == std::string::npos ? word : "";
  }
  // The blank before the backslash belongs to the search, so only a pronunciation set off from the
  // word counts. A line without one gives "", which also clears the headword in force.
  size_t at = line.find(" \\");
  return at == std::string::npos ? "" : Trim(line.substr(0, at));
}

}  // namespace

// --- Citations ---

std::vector<Citation> GcideCitations(std::string_view dictText) {
  // SplitLines drops the '\r' and copies each line, so the indent and blank tests below see the
  // same text whichever line ending the input has.
  std::vector<std::string> lines = SplitLines(dictText);
  std::vector<Citation> out;
  // Numbers the citations of each headword over the whole text, so a headword that comes back in a
  // later entry goes on counting instead of starting again at 1.
  std::map<std::string, int> citationsOf;
  std::string headword;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (Blank(line)) continue;
    // Any line that starts in the first column sets the headword anew, even to "". It stays in
    // force for the indented paragraphs that follow, across blank lines.
    if (line[0] != ' ') {
      headword = HeadwordOf(line);
      continue;
    }
    // A citation is a paragraph indented deeper than any definition; its lines keep at least that indent.
    size_t indent = Indent(line);
    // A citation needs a headword, at least 8 blanks of indent and a blank line before it. The
    // last test keeps deep lines in the middle of another paragraph from being taken for a start;
    // the first line of the text needs no line before it.
    if (headword.empty() || indent < 8 || (i > 0 && !Blank(lines[i - 1]))) continue;
    std::string text;
    size_t j = i;
    // Collects the paragraph until a blank line or one indented less than its first. The first
    // line always passes, so j ends at i + 1 or more.
    for (; j < lines.size() && !Blank(lines[j]) && Indent(lines[j]) >= indent; ++j) {
      std::string more = Trim(lines[j]);
      // A line that ends in a letter and '-' is joined to the next without a blank, and the hyphen
      // stays: "well-" and "known" give "well-known". A line that ends in "--" has '-' before its
      // last character, so it gets the usual blank.
      bool hyphenated = text.size() >= 2 && text.back() == '-' && IsLetter(text[text.size() - 2]);
      text += text.empty() || hyphenated ? more : " " + more;
    }
    // The line that stopped the paragraph is read as its source tag. After a blank line or at the
    // end of the text the tag is "", and the citation then does not count as one of 1913.
    std::string tag = j < lines.size() ? Trim(lines[j]) : "";
    // The loop's ++i moves on to line j, so the line read as a tag is also looked at in its own
    // right. As j is greater than i, the loop still advances.
    i = j - 1;
    // The mark is the last "--" that follows a blank and runs straight into a word.
    size_t mark = std::string::npos;
    // In "To go -- or stay. --Shak." the first "--" has a blank after it and is passed over; the
    // second becomes the mark. Stepping by one character is enough to reject "---": its first pair
    // is followed by '-', its second does not follow a blank.
    for (size_t k = text.find("--"); k != std::string::npos; k = text.find("--", k + 1))
      if ((k == 0 || text[k - 1] == ' ') && k + 2 < text.size() && text[k + 2] != ' ' && text[k + 2] != '-')
        mark = k;
    // A paragraph without a mark is no citation and takes no number.
    if (mark == std::string::npos) continue;
    Citation c;
    c.headword = headword;
    // Counted from 1, before any test of tag, author or words. A citation's number therefore does
    // not move when GcideQuotes refuses others under the same headword.
    c.index = ++citationsOf[headword];
    c.text = Trim(text.substr(0, mark));
    c.mark = Trim(text.substr(mark + 2));
    // rfind with position 0 can match only at the start, so this asks whether the tag begins with
    // the text; more may follow it.
    c.webster1913 = tag.rfind("[1913 Webster]", 0) == 0;
    out.push_back(std::move(c));
  }
  return out;
}

// --- Author marks ---

namespace {

// One row ties a printed mark to a person. A row with an empty name blocks its mark: ReadMark
// refuses it there instead of letting the initials go on to a match by name.
struct MarkEntry {
  const char* mark;       // as printed, without its last full stop
  const char* name;       // a name WordNet gives the person, and the one the author line shows
  // Looked for as a plain piece of the gloss, upper and lower case distinct, so it must be spelled
  // as the gloss has it.
  const char* glossWord;  // of namesakes, the one whose gloss holds it; "" when the name is one person's
  bool english = false;   // wrote in English, for a person whose gloss names no people
};

// The dictionary's abbreviations and surnames of its authors, with the persons they stand for.
const std::vector<MarkEntry>& MarkTable() {
  // ReadMark compares these marks character by character and takes the first row that fits. Only
  // the last stop is left out: "Ld. Bacon" keeps the one after "Ld". A row must have its own
  // spelling for each form of a mark, as "Gray" and "T. Gray" do.
  static const std::vector<MarkEntry> table{
      {"Shak", "William Shakespeare", ""},
      {"Shakespeare", "William Shakespeare", ""},
      {"Milton", "John Milton", ""},
      {"Dryden", "John Dryden", "", true},  // "the outstanding poet and dramatist of the Restoration"
      {"Pope", "Alexander Pope", ""},
      {"Spenser", "Edmund Spenser", ""},
      {"Macaulay", "Thomas Babington Macaulay", ""},
      {"Addison", "Joseph Addison", ""},
      {"Bacon", "Francis Bacon", ""},
      {"Ld. Bacon", "Francis Bacon", ""},
      {"Tennyson", "Alfred Tennyson", ""},
      {"Sir W. Scott", "Walter Scott", ""},
      {"W. Scott", "Walter Scott", ""},
      {"South", "Robert South", ""},
      {"Locke", "John Locke", ""},
      {"Swift", "Jonathan Swift", ""},
      {"Burke", "Edmund Burke", ""},
      {"Cowper", "William Cowper", "poet"},
      {"Jer. Taylor", "Jeremy Taylor", ""},
      {"Fuller", "Thomas Fuller", ""},
      {"T. Fuller", "Thomas Fuller", ""},
      {"Longfellow", "Henry Wadsworth Longfellow", ""},
      {"Coleridge", "Samuel Taylor Coleridge", ""},
      {"Byron", "Lord George Gordon Byron", ""},
      {"Hooker", "Richard Hooker", ""},
      {"Prior", "Matthew Prior", ""},
      {"De Quincey", "Thomas De Quincey", ""},
      {"B. Jonson", "Ben Jonson", ""},
      {"Wordsworth", "William Wordsworth", ""},
      {"Goldsmith", "Oliver Goldsmith", ""},
      {"Arbuthnot", "John Arbuthnot", ""},
      {"L'Estrange", "Roger L'Estrange", ""},
      {"I. Taylor", "Isaac Taylor", ""},
      {"Sir T. Browne", "Thomas Browne", ""},
      {"Chapman", "George Chapman", ""},
      {"Hawthorne", "Nathaniel Hawthorne", ""},
      {"W. Irving", "Washington Irving", ""},
      {"Irving", "Washington Irving", ""},
      {"Thackeray", "William Makepeace Thackeray", ""},
      {"Sir P. Sidney", "Sir Philip Sidney", ""},
      {"Prescott", "William Hickling Prescott", ""},
      {"Evelyn", "John Evelyn", ""},
      {"Tillotson", "John Tillotson", ""},
      {"Blackstone", "William Blackstone", ""},
      {"Atterbury", "Francis Atterbury", ""},
      {"Keble", "John Keble", ""},
      {"I. Watts", "Isaac Watts", ""},
      {"Watts", "Isaac Watts", ""},
      {"Barrow", "Isaac Barrow", ""},
      {"Boyle", "Robert Boyle", ""},
      {"Dickens", "Charles Dickens", ""},
      {"Emerson", "Ralph Waldo Emerson", ""},
      {"Young", "Edward Young", ""},
      {"Bp. Hall", "Joseph Hall", ""},
      {"Johnson", "Samuel Johnson", ""},
      {"Dr. Johnson", "Samuel Johnson", ""},
      {"Waller", "Edmund Waller", ""},
      {"Carlyle", "Thomas Carlyle", ""},
      {"Hallam", "Henry Hallam", ""},
      {"Denham", "John Denham", ""},
      {"Landor", "Walter Savage Landor", ""},
      {"Drayton", "Michael Drayton", ""},
      {"Motley", "John Lothrop Motley", ""},
      {"Sir M. Hale", "Matthew Hale", ""},
      {"M. Arnold", "Matthew Arnold", ""},
      {"Gay", "John Gay", ""},
      {"Bancroft", "George Bancroft", ""},
      {"Lowell", "James Russell Lowell", ""},
      {"Mrs. Browning", "Elizabeth Barrett Browning", ""},
      {"E. B. Browning", "Elizabeth Barrett Browning", ""},
      {"R. Browning", "Robert Browning", ""},
      {"Latimer", "Hugh Latimer", ""},
      {"Sir W. Raleigh", "Walter Raleigh", ""},
      {"Raleigh", "Walter Raleigh", ""},
      {"Southey", "Robert Southey", ""},
      {"Sir H. Wotton", "Henry Wotton", ""},
      {"Bentley", "Richard Bentley", ""},
      {"Sir I. Newton", "Isaac Newton", ""},
      {"Newton", "Isaac Newton", ""},
      {"Gray", "Thomas Gray", ""},
      {"T. Gray", "Thomas Gray", ""},
      {"Whewell", "William Whewell", ""},
      {"Dr. H. More", "Henry More", ""},
      {"Trench", "Richard Chenevix Trench", ""},
      {"Glanvill", "Joseph Glanvill", ""},
      {"Rogers", "Samuel Rogers", ""},
      {"Massinger", "Philip Massinger", ""},
      {"Herbert", "George Herbert", ""},
      {"Bp. Burnet", "Gilbert Burnet", ""},
      {"Ray", "John Ray", ""},
      {"Daniel", "Samuel Daniel", ""},
      {"Howell", "James Howell", ""},
      {"Knolles", "Richard Knolles", ""},
      {"Milman", "Henry Hart Milman", ""},
      {"Walpole", "Horace Walpole", ""},
      {"Ford", "John Ford", "dramatist"},
      {"Marston", "John Marston", ""},
      {"Cowley", "Abraham Cowley", ""},
      {"Rowe", "Nicholas Rowe", ""},
      {"Bryant", "William Cullen Bryant", ""},
      {"Sandys", "George Sandys", ""},
      {"Paley", "William Paley", ""},
      {"Burton", "Robert Burton", ""},
      {"Donne", "John Donne", ""},
      {"Bunyan", "John Bunyan", ""},
      {"Tyndale", "William Tyndale", ""},
      {"Grew", "Nehemiah Grew", ""},
      {"C. Kingsley", "Charles Kingsley", ""},
      {"Darwin", "Charles Darwin", ""},
      {"E. Darwin", "Erasmus Darwin", ""},
      {"H. Spencer", "Herbert Spencer", ""},
      {"Gibbon", "Edward Gibbon", ""},
      {"Keats", "John Keats", ""},
      {"Pepys", "Samuel Pepys", ""},
      {"De Foe", "Daniel Defoe", ""},
      {"Defoe", "Daniel Defoe", ""},
      {"Sir T. More", "Thomas More", ""},
      {"Franklin", "Benjamin Franklin", ""},
      {"Sterne", "Laurence Sterne", ""},
      {"Udall", "Nicholas Udall", ""},
      {"Cudworth", "Ralph Cudworth", ""},
      {"Hakluyt", "Richard Hakluyt", ""},
      {"Hume", "David Hume", ""},
      {"Beattie", "James Beattie", ""},
      {"Campbell", "Thomas Campbell", "poet"},
      {"Foxe", "John Foxe", ""},
      {"Stillingfleet", "Edward Stillingfleet", ""},
      {"Bp. Stillingfleet", "Edward Stillingfleet", ""},
      {"Froude", "James Anthony Froude", ""},
      {"Lamb", "Charles Lamb", ""},
      {"Shelley", "Percy Bysshe Shelley", ""},
      {"Camden", "William Camden", ""},
      {"Hazlitt", "William Hazlitt", ""},
      {"Burns", "Robert Burns", ""},
      {"Ascham", "Roger Ascham", ""},
      {"Carew", "Thomas Carew", ""},
      {"Smollett", "Tobias Smollett", ""},
      {"Walton", "Izaak Walton", ""},
      {"I. Walton", "Izaak Walton", ""},
      {"Beaconsfield", "Benjamin Disraeli", ""},
      {"Fielding", "Henry Fielding", ""},
      {"Shenstone", "William Shenstone", ""},
      {"Washington", "George Washington", ""},
      {"Whittier", "John Greenleaf Whittier", ""},
      {"Moore", "Thomas Moore", "poet"},
      {"T. Moore", "Thomas Moore", "poet"},
      {"Tyndall", "John Tyndall", ""},
      {"Tickell", "Thomas Tickell", ""},
      {"Berkeley", "George Berkeley", ""},
      {"Bp. Berkeley", "George Berkeley", ""},
      {"Buckle", "Henry Thomas Buckle", ""},
      {"Gladstone", "William Ewart Gladstone", ""},
      {"Marlowe", "Christopher Marlowe", ""},
      {"Congreve", "William Congreve", ""},
      {"Holinshed", "Raphael Holinshed", ""},
      {"Richardson", "Samuel Richardson", ""},
      {"Hobbes", "Thomas Hobbes", ""},
      {"Otway", "Thomas Otway", ""},
      {"Herrick", "Robert Herrick", ""},
      {"Steele", "Richard Steele", ""},
      {"Huxley", "Thomas Henry Huxley", ""},
      {"Akenside", "Mark Akenside", ""},
      {"Suckling", "John Suckling", ""},
      {"Crashaw", "Richard Crashaw", ""},
      {"Sheridan", "Richard Brinsley Sheridan", ""},
      {"Jefferson", "Thomas Jefferson", ""},
      {"Poe", "Edgar Allan Poe", ""},
      {"Madison", "James Madison", ""},
      {"Quarles", "Francis Quarles", ""},
      {"Hood", "Thomas Hood", ""},
      {"Parnell", "Thomas Parnell", "poet"},
      {"Bagehot", "Walter Bagehot", ""},
      {"Crabbe", "George Crabbe", ""},
      {"Ruskin", "John Ruskin", ""},
      {"Lovelace", "Richard Lovelace", ""},
      {"Wither", "George Wither", ""},
      {"Skelton", "John Skelton", ""},
      {"Marvell", "Andrew Marvell", ""},
      {"Lowth", "Robert Lowth", ""},
      {"Channing", "William Ellery Channing", ""},
      {"Holmes", "Oliver Wendell Holmes", "writer"},
      {"O. W. Holmes", "Oliver Wendell Holmes", "writer"},
      {"Mrs. Stowe", "Harriet Beecher Stowe", ""},
      {"Lubbock", "John Lubbock", ""},
      {"Tylor", "Edward Burnett Tylor", ""},
      {"Selden", "John Selden", ""},
      {"Garth", "Samuel Garth", ""},
      {"Thoreau", "Henry David Thoreau", ""},
      {"Hawkesworth", "John Hawkesworth", ""},
      {"Chesterfield", "Chesterfield", ""},
      {"Ld. Chesterfield", "Chesterfield", ""},
      {"Marvel", "Andrew Marvell", ""},
      {"Jonson", "Ben Jonson", ""},
      {"Kingsley", "Charles Kingsley", ""},
      {"Bulwer", "Edward George Earle Bulwer-Lytton", ""},
      {"Ld. Lytton", "Edward George Earle Bulwer-Lytton", ""},
      {"Sidney", "Sir Philip Sidney", ""},
      {"Browning", "Robert Browning", ""},
      {"Stevenson", "Robert Louis Stevenson", ""},
      {"Thomson", "James Thomson", "poet"},
      {"Mrs. Barbauld", "Anna Letitia Barbauld", ""},
      // Marks whose initials WordNet gives to a namesake, not to the author the dictionary cites: Charles John
      // Smith (not Captain John Smith), Richard Morris, Thomas Jackson the divine, Moses Stuart, Gilbert Stuart
      // the historian, James Harris, Josiah Quincy of Harvard, Richard Owen, William Collins the poet, and a
      // James Buchanan the table cannot tell.
      {"C. J. Smith", "", ""},
      {"R. Morris", "", ""},
      {"T. Jackson", "", ""},
      {"M. Stuart", "", ""},
      {"G. Stuart", "", ""},
      {"J. Harris", "", ""},
      {"J. Quincy", "", ""},
      {"Josiah Quincy", "", ""},
      {"R. Owen", "", ""},
      {"W. Collins", "", ""},
      {"J. Buchanan", "", ""},
  };
  return table;
}

// Titles before a man's name, left out of it; a woman's ("Mrs.", "Lady") stand before her husband's name or a
// title, so that the name alone may be another person's: such a mark resolves through the table only.
const std::set<std::string>& MarkTitles() {
  // Compared with whole tokens, stop included: "Dr." is a title, "Dr" is not.
  static const std::set<std::string> titles{"Sir",  "Bp.",   "Abp.",  "Dr.",    "Ld.",  "Lord",  "Mr.",
                                            "Prof.", "Gov.", "Rev.",  "Card.",  "Cardinal", "Dean", "Capt.",
                                            "Pres.", "Archd.", "Bishop"};
  return titles;
}
const std::set<std::string>& WomensTitles() {
  // One of these anywhere in a mark keeps ReadMark from looking the mark up without its titles and
  // from passing it on by name.
  static const std::set<std::string> titles{"Mrs.", "Lady", "Miss", "Mme.", "Madame", "Dame", "Queen"};
  return titles;
}

// Books of the Bible and the Apocrypha as the dictionary abbreviates them.
const std::set<std::string>& ScriptureBooks() {
  // Spelled in lower case and without stops, since ReadMark looks them up through Bare: "Gen." is
  // found as "gen".
  static const std::set<std::string> books{
      "gen",   "genesis", "ex",     "exod",    "exodus", "lev",   "levit",  "num",    "numb",   "deut",  "josh",
      "judg",  "judges",  "ruth",   "sam",     "kings",  "chron", "ezra",   "neh",    "esth",   "job",   "ps",
      "psa",   "psalm",   "psalms", "prov",    "eccl",   "eccles", "cant",  "isa",    "jer",    "lam",   "ezek",
      "dan",   "hos",     "joel",   "amos",    "obad",   "jonah", "mic",    "nah",    "hab",    "zeph",  "hag",
      "zech",  "mal",     "matt",   "mark",    "luke",   "john",  "acts",   "rom",    "cor",    "gal",   "eph",
      "phil",  "col",     "thess",  "tim",     "tit",    "titus", "philem", "heb",    "james",  "jas",   "pet",
      "jude",  "rev",     "revelation", "wisd", "ecclus", "macc", "tobit",  "judith", "baruch", "esdras", "apoc",
      "bible", "bib"};
  return books;
}

// Writers of Middle English, and the works of that time the dictionary cites by name.
const std::set<std::string>& MiddleEnglish() {
  // Looked up through Bare against each word of a mark, so one word is enough: "Piers Plowman" is
  // caught by "plowman".
  static const std::set<std::string> names{
      "chaucer", "gower",   "wyclif",  "wycliffe", "wiclif",   "wickliffe", "plowman", "mandeville", "lydgate",
      "langland", "gloucester", "brunne", "ormulum", "layamon", "riwle",   "trevisa", "occleve",    "hoccleve",
      "malory",  "caxton",  "fabyan",  "wyntoun",  "barbour",  "havelok",  "gamelyn", "gawayne",    "towneley",
      "coventry", "cursor", "gesta",   "lyndsay",  "dunbar",   "henryson", "hampole", "rolle",      "capgrave",
      "pecock",  "gascoigne"};
  return names;
}

// Works and periodicals the dictionary cites without an author.
const std::set<std::string>& Works() {
  // Also looked up through Bare, word by word. "rom" stands among the books of Scripture as well;
  // ReadMark asks for those first, so here it matters only for a later word of the mark.
  static const std::set<std::string> words{
      "spectator", "tatler",   "guardian", "rambler",  "adventurer", "idler",   "examiner", "times",  "review",
      "rev",       "mag",      "magazine", "cyc",      "encyc",      "monthly", "quarterly", "journal", "century",
      "hudibras",  "basilike", "proverb",  "play",     "prayer",     "homilies", "tongue",  "mir",    "news",
      "gazette",   "tribune",  "chronicle", "dict",    "gloss",      "lex",     "ballad",   "song",   "anon",
      "nation",    "athenaeum", "saturday", "sat",     "blackw",     "quart",   "westm",    "edinb",  "harper's",
      "atlantic",  "sci",      "pop",      "reports",  "statutes",   "act",     "laws",     "law",    "treaty",
      "rom",       "unknown",  "percy",    "reliques", "old"};
  return words;
}

// Lower case only, so the initial in "I. Taylor" is no numeral while "iv.," is one once its stop
// and comma are cut. A token of nothing but such punctuation is none either.
bool RomanNumeral(const std::string& token) {
  std::string t = token;
  while (!t.empty() && (t.back() == '.' || t.back() == ',' || t.back() == ';')) t.pop_back();
  return !t.empty() && t.find_first_not_of("ivxlc") == std::string::npos;
}

// Finds the word as a whole: a letter directly before or after it rules that place out, and the
// search goes on from the next character. Capitals must match, and plurals such as "Englishmen" do
// not count.
bool BritishByWord(const std::string& gloss) {
  for (const char* word : {"Englishman", "Englishwoman", "Scotsman", "Scotswoman", "Irishman", "Irishwoman",
                           "Welshman", "Welshwoman"})
    for (size_t at = gloss.find(word); at != std::string::npos; at = gloss.find(word, at + 1)) {
      // The position just past the word; at the end of the gloss there is no next letter to test.
      size_t end = at + std::string_view(word).size();
      if ((at == 0 || !IsLetter(gloss[at - 1])) && (end >= gloss.size() || !IsLetter(gloss[end]))) return true;
    }
  return false;
}

// Brings a word of a mark to the spelling of the sets above: "Cor.," gives "cor". Stops inside the
// word stay.
std::string Bare(std::string token) {
  while (!token.empty() && (token.back() == '.' || token.back() == ',')) token.pop_back();
  return Common::Lower(token);
}

}  // namespace

// Reads a mark by tests in a fixed order: the table, then the kinds of mark that name no single
// person, then the name as written. The first that applies decides. The result has either a reason
// in refused or a name to look up; whether such a person exists is left to JudgeMark.
MarkName ReadMark(const std::string& mark) {
  MarkName out;
  std::vector<std::string> words = BlankTokens(Trim(mark));
  // "Sir." occurs beside "Sir"; without this step neither the titles nor rows such as "Sir W.
  // Scott" would match it.
  for (std::string& w : words)
    if (w == "Sir.") w = "Sir";
  std::string name = Join(words);
  while (!name.empty() && (name.back() == '.' || name.back() == ',' || name.back() == ';')) name.pop_back();
  // A mark of punctuation alone, such as ".", ends here, before anything reads its first word.
  if (name.empty()) {
    out.refused = "no name";
    return out;
  }
  // Split again because the last word has now lost its stop: "Shak." has become "Shak".
  words = BlankTokens(name);
  std::vector<std::string> untitled;
  for (const std::string& w : words)
    if (!MarkTitles().count(w)) untitled.push_back(w);
  // The name without men's titles, in its order: "Sir Walter Scott" gives "Walter Scott".
  std::string plain = Join(untitled);
  bool woman = std::any_of(words.begin(), words.end(), [](const std::string& w) { return WomensTitles().count(w); });
  // The mark with its titles goes first, since some rows need them: "Bp. Hall" has a row, "Hall"
  // has none. Then the plain name is tried, so "Dr. Young" reaches the row "Young". The table must
  // come before the refusals below, or "Gay" would fail as a surname alone and "Mrs. Browning" for
  // her title.
  for (const std::string& key : {name, woman ? name : plain})
    for (const MarkEntry& e : MarkTable())
      if (key == e.mark) {
        out.name = e.name;
        out.glossWord = e.glossWord;
        out.english = e.english;
        // The row was found but names nobody, so the search stops here with a refusal.
        if (out.name.empty()) out.refused = "a namesake's initials";
        return out;
      }
  // Must stand before the test for Scripture, where "rom" is a book. The final stop of "Rom. of
  // R." is already gone.
  if (name == "Rom. of R" || name == "Rom. of the R") {
    out.refused = "Middle English";
    return out;
  }
  // Scripture: a book's name first (after its number), or a chapter in roman numerals after one.
  size_t first = !words.empty() && std::isdigit(static_cast<unsigned char>(words[0][0])) ? 1 : 0;
  // For "2 Cor. iv. 7" first is 1 and "cor" is found. The bound covers a mark that is only a
  // number, where no word follows.
  if (first < words.size() && ScriptureBooks().count(Bare(words[first]))) {
    out.refused = "scripture";
    return out;
  }
  // Any word may be the numeral: "Hudibras, ii" is refused by its "ii". As Scripture is tested
  // earlier, "Job iii." is still reported as Scripture.
  for (const std::string& w : words)
    if (RomanNumeral(w)) {
      out.refused = "a chapter of a work";
      return out;
    }
  // Stands before the count of names, so that "Chaucer" is refused for his time and not as a
  // surname alone.
  for (const std::string& w : words)
    if (MiddleEnglish().count(Bare(w))) {
      out.refused = "Middle English";
      return out;
    }
  // "and" needs a blank on both sides, so a name that merely contains these letters, such as
  // "Sandys", is not split.
  if (name.find('&') != std::string::npos || name.find(" and ") != std::string::npos) {
    out.refused = "two authors";
    return out;
  }
  if (name.find_first_of("()[]") != std::string::npos) {
    out.refused = "a work or translation beside the name";
    return out;
  }
  // One such word anywhere refuses the whole mark, as "Spectator" does, even when the rest could
  // be a name.
  for (const std::string& w : words)
    if (Works().count(Bare(w))) {
      out.refused = "a work, not a person";
      return out;
    }
  // The table has had its turn, so a mark such as "Mrs. Browning" that has a row never gets here.
  if (woman) {
    out.refused = "a woman by a title the table does not give";
    return out;
  }
  // Titles do not count, but initials do: "Mr. Hall" has one word left and is refused, "J. Hall"
  // has two and goes on. GcideQuotes compares this reason word for word, so the two texts must
  // change together.
  if (untitled.size() < 2) {
    out.refused = "a surname alone";
    return out;
  }
  out.name = plain;
  return out;
}

// Turns a mark into one person or a reason. ReadMark gives the name, Match the candidates, the
// gloss word thins out namesakes, and PersonFault judges the one left. A verdict that is not ok
// has a reason that is not empty, which GcideQuotes needs when it reads the first character.
AuthorVerdict JudgeMark(const People& people, const std::string& mark) {
  AuthorVerdict v;
  MarkName m = ReadMark(mark);
  v.name = m.name;
  if (!m.refused.empty()) {
    v.reason = m.refused;
    return v;
  }
  std::vector<const Person*> match = people.Match(m.name);
  // Keeps only the candidates whose gloss holds the word, "poet" for "Cowper". This has to happen
  // before the counts below, or namesakes would make the mark ambiguous.
  if (!m.glossWord.empty())
    match.erase(std::remove_if(match.begin(), match.end(),
                               [&](const Person* p) { return p->gloss.find(m.glossWord) == std::string::npos; }),
                match.end());
  // This reason and the next begin with a quotation mark and hold "of WordNet" or " persons";
  // GcideQuotes sorts its tallies by those pieces.
  if (match.empty()) {
    v.reason = "\"" + m.name + "\" is no person of WordNet";
    return v;
  }
  if (match.size() > 1) {
    v.reason = "\"" + m.name + "\" stands for " + std::to_string(match.size()) + " persons";
    return v;
  }
  // Exactly one candidate is left here, so front() exists and the choice does not depend on the
  // order of the matches.
  const Person& p = *match.front();
  // An empty result means no fault. The waiver below compares the whole sentence, so it lifts only
  // the fault about the person's people and leaves others standing; its text must stay equal to
  // the one PersonFault gives.
  v.reason = PersonFault(p);
  // A gloss that names no people may still say "Englishman" ("Englishman and romantic poet"), or the table knows
  // that the person wrote in English.
  if (p.nationless && (m.english || BritishByWord(p.gloss)) &&
      v.reason == "\"" + p.names.front() + "\" is not of an English-speaking people")
    v.reason.clear();
  if (!v.reason.empty()) return v;
  v.ok = true;
  // Set only together with ok, so a caller must test ok before it uses the pointer.
  v.person = match.front();
  return v;
}

// One of the person's names must equal an entry exactly, so entries have to be spelled as in the
// person's list of names. GcideQuotes uses the answer to rank quotes, not to refuse them.
bool WellKnownAuthor(const Person& person) {
  static const std::set<std::string> names{
      "William Shakespeare", "John Milton", "Alexander Pope", "Francis Bacon", "Benjamin Franklin",
      "Samuel Johnson", "Jonathan Swift", "Alfred Tennyson", "Henry Wadsworth Longfellow",
      "Lord George Gordon Byron", "William Cowper", "William Wordsworth", "Oliver Goldsmith", "Joseph Addison",
      "Edmund Burke", "Thomas Babington Macaulay", "Ralph Waldo Emerson", "Washington Irving",
      "Samuel Taylor Coleridge", "John Dryden", "Walter Scott", "Charles Dickens", "William Makepeace Thackeray",
      "Nathaniel Hawthorne", "John Locke", "Robert Burns", "John Keats", "Percy Bysshe Shelley", "Thomas Carlyle",
      "Charles Darwin", "Isaac Newton", "Daniel Defoe", "John Bunyan", "Edmund Spenser", "Ben Jonson",
      "Christopher Marlowe", "John Donne", "Thomas Gray", "Laurence Sterne", "Henry Fielding", "Robert Browning",
      "Elizabeth Barrett Browning", "George Eliot", "Charles Lamb", "John Ruskin", "Edward Gibbon", "David Hume",
      "Thomas Jefferson", "George Washington", "Edgar Allan Poe", "James Russell Lowell", "John Greenleaf Whittier",
      "William Cullen Bryant", "Oliver Wendell Holmes", "Robert Louis Stevenson", "Walter Raleigh", "Thomas More",
      "Sir Philip Sidney", "Samuel Pepys", "Matthew Arnold", "Robert Southey", "Richard Brinsley Sheridan",
      "Henry David Thoreau", "Charles Kingsley", "Thomas Hobbes", "John Stuart Mill",
      "Anthony Trollope", "Richard Steele", "Mark Twain", "Walt Whitman", "Jane Austen", "Benjamin Disraeli"};
  return std::any_of(person.names.begin(), person.names.end(), [](const std::string& n) { return names.count(n); });
}

// --- Plain words ---

PlainWords PlainWords::From(const std::vector<std::string>& scowl, const std::vector<std::string_view>& index) {
  // The place of a text in index is its part number, the same number Knows gets back from
  // words::IsRegularForm, so the order of the texts matters. Texts beyond the size of lemmas_ are
  // ignored.
  PlainWords out;
  out.scowl_.insert(scowl.begin(), scowl.end());
  for (size_t part = 0; part < index.size() && part < out.lemmas_.size(); ++part) {
    for (std::string_view line : LinesOf(index[part])) {
      // In WordNet's index files the licence text at the top is indented, and so it is left out.
      // Other lines start with the lemma, which runs to the first blank.
      if (line.empty() || line[0] == ' ') continue;
      std::string lemma(line.substr(0, line.find(' ')));
      // An underscore joins the words of a phrase; a phrase can never equal a single word of a
      // quote.
      if (lemma.find('_') == std::string::npos) out.lemmas_[part].insert(lemma);
    }
  }
  return out;
}

// Tries the word list, then the lemmas of each part, then regular forms of the lemmas. It compares
// as given, so the caller must bring the word to lower case first, as UnplainWord does.
bool PlainWords::Knows(const std::string& w) const {
  if (w.empty()) return false;
  if (scowl_.count(w)) return true;
  for (const auto& part : lemmas_)
    if (part.count(w)) return true;
  // The rule proposes a base and a part, and the lambda answers from that part's lemmas alone: an
  // ending proper to one part of speech is not accepted on the strength of a lemma of another.
  return words::IsRegularForm(w, [&](size_t part, const std::string& base) { return lemmas_[part].count(base) > 0; });
}

// Stops at the first word that fails and returns it with its capitals, so a caller can show it; ""
// means that every word passed.
std::string UnplainWord(const std::string& text, const PlainWords& plain) {
  for (const std::string& token : BlankTokens(text)) {
    // Each part of a hyphened word alone; a possessive "'s" or "s'" is no part of the word.
    size_t start = 0;
    // After the last part start is set to size + 1, which ends the loop. A token that ends in '-'
    // gives one more, empty part, skipped below.
    while (start <= token.size()) {
      size_t dash = token.find('-', start);
      std::string part = token.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
      start = dash == std::string::npos ? token.size() + 1 : dash + 1;
      // Cuts what is not a letter from both ends: "(kings'," becomes "kings", which also removes
      // the apostrophe of a plural possessive.
      size_t a = 0, b = part.size();
      while (a < b && !IsLetter(part[a])) ++a;
      while (b > a && !IsLetter(part[b - 1])) --b;
      std::string word = part.substr(a, b - a);
      // Numbers and bare punctuation leave nothing and are not judged.
      if (word.empty()) continue;
      // "world's" is judged as "world". The length test keeps at least one letter in front of the
      // ending.
      if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0) word.resize(word.size() - 2);
      // Inner apostrophes are dropped, so "o'er" is looked up as "oer". Other characters inside
      // the word are kept, so that a digit or a foreign byte takes part in the lookup instead of
      // vanishing.
      std::string low;
      for (char c : word)
        if (IsLetter(c)) low.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        else if (c == '\'') continue;
        else low.push_back(c);
      // A single letter is decided here whatever the lists hold: the "T" of "'T is" fails, while
      // "I" and "O" pass.
      bool ok = low.size() == 1 ? (low == "a" || low == "i" || low == "o") : plain.Knows(low);
      if (!ok) return word;
    }
  }
  return "";
}

// Builds the regular forms of the headword and looks for the word among them, ignoring ASCII case.
// Irregular forms are not found: "went" is no form of "go". The length test loses nothing, as no
// form built below is shorter than the headword.
bool IsFormOf(const std::string& word, const std::string& headword) {
  std::string w = Common::Lower(word), h = Common::Lower(headword);
  if (h.size() < 2 || w.size() < h.size()) return false;
  if (w == h) return true;
  std::vector<std::string> forms;
  // "d", "r" and "st" serve words in -e ("loved", "lover", "lovest"), the longer tails the others
  // ("walked", "walkest"). They are added to every headword; a spelling that no text uses does no
  // harm.
  for (const char* tail : {"s", "es", "ed", "d", "ing", "er", "est", "r", "st", "'s"}) forms.push_back(h + tail);
  char last = h.back();
  // Drops the e: "love" gives "loving".
  if (last == 'e')
    for (const char* tail : {"ing"}) forms.push_back(h.substr(0, h.size() - 1) + tail);
  // Changes the y: "carry" gives "carries" and "carried".
  if (last == 'y')
    for (const char* tail : {"ies", "ied", "ier", "iest"}) forms.push_back(h.substr(0, h.size() - 1) + tail);
  // Doubles a last consonant, "stop" to "stopped", except w, x and y. Stress is not considered, so
  // "open" also gives the unused "openned".
  if (IsLower(last) && std::string_view("aeiouwxy").find(last) == std::string_view::npos)
    for (const char* tail : {"ed", "ing", "er", "est"}) forms.push_back(h + last + tail);
  return std::find(forms.begin(), forms.end(), w) != forms.end();
}

// --- Quotes ---

namespace {

// The topic a headword gives a quote that holds it or a form of it, or "".
std::string HeadwordTopic(const std::string& headword, const std::string& text) {
  // Short headwords and those with a blank, hyphen or apostrophe give no topic. The search below
  // goes by single runs of letters, in which a headword of several words could not be found.
  if (headword.size() < 3 ||
      !std::all_of(headword.begin(), headword.end(), [](char c) { return IsLetter(c); }))
    return "";
  // Inner apostrophes stay in the run, so "world's" arrives whole and meets the "'s" form in
  // IsFormOf. The topic is the headword itself, not the form found in the text.
  auto form = [&](const std::string& run) { return IsFormOf(run, headword); };
  return FirstLetterRun(text, true, form).empty() ? "" : TitleCase(headword);
}

// A token counts when it holds at least one letter: "1713" and "&" do not count, and a hyphenated
// word counts once.
int WordCount(const std::string& text) {
  int n = 0;
  for (const std::string& w : BlankTokens(text))
    n += std::any_of(w.begin(), w.end(), [](char c) { return IsLetter(c); }) ? 1 : 0;
  return n;
}

}  // namespace

// Takes the citations in the order of the text and puts each through the tests below; the first
// that fails gives the one reason counted in refused. Both refused and marks may be null when the
// caller wants no tallies. Cheap tests of source and author come before the work on the text.
std::vector<Quote> GcideQuotes(std::string_view dictText, const People& people, const PlainWords& words,
                               size_t maxLength, std::map<std::string, int>* refused,
                               std::map<std::string, std::pair<int, AuthorVerdict>>* marks) {
  std::vector<Quote> out;
  // Verdicts by mark: the same few authors are cited again and again, and the verdict depends on
  // nothing but the mark and people.
  std::map<std::string, AuthorVerdict> judged;
  auto refuse = [&](const std::string& why) {
    if (refused) ++(*refused)[why];
  };
  for (const Citation& c : GcideCitations(dictText)) {
    if (!c.webster1913) {
      refuse("not of the 1913 text");
      continue;
    }
    auto it = judged.find(c.mark);
    if (it == judged.end()) it = judged.emplace(c.mark, JudgeMark(people, c.mark)).first;
    const AuthorVerdict& verdict = it->second;
    // Counted before the verdict is tested, so refused marks appear as well, but only for
    // citations of the 1913 text. A new entry starts at 0, as the map initialises the pair.
    if (marks) {
      auto& [count, v] = (*marks)[c.mark];
      ++count;
      v = verdict;
    }
    if (!verdict.ok) {
      // Folds the detailed reasons into a few groups. The texts about WordNet also begin with a
      // quotation mark, so they must be tested before the check of the first character, or they
      // would be counted as faults of the author.
      const std::string& why = verdict.reason;
      if (why.find("of WordNet") != std::string::npos || why.find(" persons") != std::string::npos)
        refuse("the mark names no single person of WordNet");
      else if (why.front() == '"')
        refuse("the mark's author is outside the author rule");
      else
        refuse("the mark names " + (why == "a surname alone" ? why + " the table does not give" : why));
      continue;
    }
    std::string text = c.text;
    // Only a text that is too long is cut, to its leading whole sentences. The result is empty
    // when even the first is longer than maxLength.
    if (text.size() > maxLength) text = LeadingRun(Sentences(text), maxLength);
    if (text.empty()) {
      refuse("no whole sentence within the length");
      continue;
    }
    // From here on the shortened text is judged: an omission, a dash or an odd word in the part
    // cut off does not refuse the quote.
    if (text.find(". .") != std::string::npos || text.find("..") != std::string::npos) {
      refuse("holds an omission mark");
      continue;
    }
    // GcideCitations splits at the last mark, so an earlier "--" is still in the text.
    if (text.find("--") != std::string::npos) {
      refuse("holds a dash or a second mark");
      continue;
    }
    if (!UnplainWord(text, words).empty()) {
      refuse("a word that is no plain modern word");
      continue;
    }
    Quote q;
    q.text = text;
    // The table's name where it is one WordNet gives the person ("Lord George Gordon Byron"), else the full name.
    const Person& person = *verdict.person;
    // A name of one word is not shown even if it is among the person's names: "Chesterfield" gives
    // way to FullName. So does a name from the mark that is not in the list.
    bool lemma = std::find(person.names.begin(), person.names.end(), verdict.name) != person.names.end();
    q.author = lemma && BlankTokens(verdict.name).size() >= 2 ? verdict.name : FullName(person);
    q.person = static_cast<int>(person.index);
    // Lower is better, and length weighs more than fame: a well-known author gives 0 with ten
    // words or more and 2 with fewer, another author 1 and 3.
    q.tier = (WellKnownAuthor(person) ? 0 : 1) + (WordCount(text) >= 10 ? 0 : 2);
    q.topic = HeadwordTopic(c.headword, text);
    // The headword may have no topic to give, or its word may have gone with the sentences cut
    // off; then the text alone is asked.
    if (q.topic.empty()) q.topic = VerseTopic("", text);
    q.package = kGcideSource;
    // Headword and number single out the citation within the text. The id is made from package and
    // place, so both must be set first, and a change in how GcideCitations finds or counts
    // citations changes the ids.
    q.place = "/usr/share/dictd/gcide.dict.dz, " + c.headword + " #" + std::to_string(c.index);
    q.id = CandidateId(q.package, q.place);
    out.push_back(std::move(q));
  }
  return out;
}

// Gives the same person the same author line in both lists, with named as the model. Only the
// author field of quotes changes.
void NameLike(std::vector<Quote>& quotes, const std::vector<Quote>& named, const People& people) {
  std::map<int, std::string> nameOf;
  // emplace keeps an existing entry, so the first quote of a person in named decides the spelling.
  // A negative person stands for none and is left out.
  for (const Quote& q : named)
    if (q.person >= 0) nameOf.emplace(q.person, q.author);
  for (Quote& q : quotes) {
    // Numbers outside people are skipped, and a person who does not occur in named keeps the
    // author line already there.
    if (q.person < 0 || static_cast<size_t>(q.person) >= people.size()) continue;
    if (auto it = nameOf.find(q.person); it != nameOf.end()) q.author = it->second;
  }
}

}  // namespace quotescg
