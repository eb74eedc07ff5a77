// The cryptogram's quote sources and rules (see QuotesCG.h).
#include "modes/letterfill/tools/QuotesCG.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include "modes/letterfill/tools/QuotesTextCG.h"
#include "shell/CommonStrings.h"
#include "tools/leveltool/BlockList.h"
#include "tools/leveltool/Words.h"

namespace quotescg {

namespace {

// Words that end a clipped form with a full stop and do not end a sentence.
const std::set<std::string>& Abbreviations() {
  // Entries are in lower case and lack their last full stop, because Sentences looks up the
  // lower-cased word that stands before the stop: at the end of "Mr." it looks for "mr", at the
  // end of "i.e." for "i.e". An entry written with its last stop would not match.
  static const std::set<std::string> words{"mr",   "mrs",  "dr",  "st",  "jr",   "sr",   "vs",   "etc",   "viz",
                                           "mt",   "no",   "i.e", "e.g", "ca",   "cf",   "esq",  "prof",  "rev",
                                           "gen",  "col",  "capt", "lieut", "sgt", "hon", "messrs", "ms", "co",
                                           "inc",  "ltd",  "a.d", "b.c", "a.m",  "p.m",  "ibid", "op",    "vol"};
  return words;
}

// Block list words of the quotes' own vocabulary (old and literary forms the shared list does not spell), by
// meaning: death and killing, weapons and violence, crime, sexual matters, excretion, drink, and contempt for
// peoples.
const std::set<std::string>& QuoteBlockList() {
  // Looked up through OnLists, which also strips common endings, so a regular form is often caught
  // by its base word. Irregular forms need entries of their own: "slain" has none of those
  // endings, and "dying" would leave a stem of two letters where OnLists asks for three.
  static const std::set<std::string> words{
      // death
      "dead", "death", "deaths", "die", "died", "dieth", "dying", "dies", "slay", "slain", "slew", "slayer", "kill",
      "killer", "murder", "murderer", "blood", "bloody", "bloodshed", "grave", "graves", "tomb", "sepulchre",
      "buried", "burial", "funeral", "carcase", "carcass", "hang", "hangman", "suicide", "execution", "executioner",
      "perish", "dissection", "cemetery", "undertaker", "epitaph", "deceased", "corpses", "skeleton", "skull",
      "cannibal", "assassin", "assassination", "massacre",
      // weapons and violence
      "sword", "swords", "spear", "spears", "arrow", "arrows", "dart", "darts", "war", "wars", "battle", "cannon",
      "bayonet", "knife", "smite", "smitten", "smote", "wound", "wounds", "rod", "beat", "beaten", "beatest",
      "torture", "scourge", "cruel", "cruelty", "violence", "violent", "fight", "dynamite", "explosive", "revolver",
      "artillery", "slaughter", "sacrificed",
      // crime
      "thief", "thieves", "steal", "stolen", "rob", "robber", "robbery", "theft", "crime", "criminal", "jail",
      "hanged", "lynch", "bribe", "bribery", "fraud", "swindle", "swindler", "forger", "forgery", "pirate",
      // sexual matters
      "harlot", "harlots", "whore", "whoredom", "whoredoms", "whoremonger", "adultery", "adulterer", "adulteress",
      "adulterous", "fornication", "fornicator", "lust", "lusts", "lustful", "seduce", "seducer", "nakedness",
      "bosom", "breasts", "concubine", "concubines", "mistress", "lewd", "lewdness", "wanton", "virgin", "virgins",
      "eunuch", "sodomite", "sodomites", "flirt", "courtesan", "polygamy", "bigamy", "divorce", "seraglio",
      "circumcise", "circumcised", "circumcision", "uncircumcised", "uncircumcision",
      // excretion and the sick body
      "dung", "excrement", "spue", "spew", "bowels", "leper", "leprosy", "sores", "maggot", "maggots", "vermin",
      "uncleanness",
      // drink and drugs
      "drunken", "drunkard", "drunkards", "drunkenness", "winebibber", "brandy", "ale", "tipple", "toper",
      "intoxication", "saloon", "wines",
      // the devil and damnation
      "satan", "damnation", "damned", "devils", "hellfire", "sins", "sinner", "sinners", "sinful",
      // contempt for peoples and persons
      "jew", "jews", "jewish", "heathen", "heathens", "savage", "savages", "aborigines", "aboriginies", "infidel",
      "infidels", "barbarian", "barbarians", "chinaman", "chinese", "indian", "indians", "hottentot", "idiot",
      "imbecile", "lunatic", "hag",
  };
  return words;
}

// The dictionary's own subjects a child's puzzle leaves out, in its definitions and headwords: its mockery of
// faiths, its jokes at the expense of peoples, of women and of marriage, and its graveyard humour.
const std::set<std::string>& DevilBlockList() {
  // Read by DevilFault, on top of the other lists. IsBlockedWord leaves it out, so a verse or a
  // fortune is not refused for a word that stands in this list alone.
  static const std::set<std::string> words{
      // faiths
      "god", "gods", "goddess", "religion", "religious", "church", "churches", "christian", "christians", "christ",
      "bible", "scripture", "scriptures", "pray", "prayer", "prayers", "baptism", "sabbath", "trinity", "priest",
      "priests", "prelate", "clergyman", "clergy", "bishop", "archbishop", "pope", "theology", "heaven", "heavens",
      "saint", "saints", "worship", "sacred", "holy", "deity", "deities", "divine", "divinely", "piety", "pious",
      "sacrifice", "sacrificial", "deus", "apostle", "apostles", "rector", "vicar", "parochial", "ecclesiastic",
      "ecclesiastical", "catholic", "protestant", "buddhist", "mythology", "devotee", "devotees", "faith", "faiths",
      "salvation", "repentance", "theism", "heathenish", "soul", "souls", "spiritual", "temple", "rite", "ritualism",
      "nirvana", "zeus", "jupiter", "apollo", "datary", "laocoon", "druids", "mosaic", "missionary", "sermon",
      "mecca", "archangel",
      // peoples
      "russian", "portuguese", "french", "frenchman", "scotch", "scotchmen", "scotland", "irish", "irishman",
      "dutch", "german", "germans", "african", "africa", "mongolian", "tartar", "turk", "turkish", "spanish",
      "spaniard", "italian", "mexican", "egyptian", "race", "white", "pigmy", "oriental", "orient", "tribe",
      // women and marriage
      "woman", "women", "wife", "wives", "husband", "husbands", "marriage", "married", "marry", "unmarried", "bride",
      "bridegroom", "bachelor", "spinster", "maid", "maids", "lover", "lovers", "widow", "widower",
      "female", "wedding", "matrimony", "affianced", "liaison", "intimacy", "debauchee", "scotchman", "immigrant",
      "unitarian", "trinitarian", "decalogue", "commandments", "nosed", "malthus", "malthusian", "overpopulation",
      // the graveyard, madness and pain
      "embalm", "mummy", "worm", "worms", "insanity", "insane", "asylum", "rack", "duel", "felon", "entrails",
      "disease", "patient", "physician", "surgeon", "kicked", "hog",
      "legging", "bystanders", "destruction",
  };
  return words;
}

}  // namespace

// --- Sentences ---

std::vector<std::string> Sentences(std::string_view text, std::string* rest) {
  // Cuts the text behind a closing mark that passes the tests below and returns the closed
  // sentences in order. What follows the last cut goes to rest, trimmed of its outer blanks. A
  // rest that is not empty tells the caller that the text stops inside a sentence or at an
  // abbreviation.
  std::vector<std::string> out;
  size_t start = 0;
  size_t n = text.size();
  for (size_t k = 0; k < n; ++k) {
    char c = text[k];
    if (c != '.' && c != '?' && c != '!') continue;
    // Closing quotes and brackets stay with the sentence they close: "(He left.) They stayed." is
    // cut behind the bracket.
    size_t end = k + 1;
    while (end < n && (text[end] == '"' || text[end] == ')' || text[end] == '\'')) ++end;
    // A mark with something other than a blank behind it does not cut. That passes over the stop
    // in "3.5" and the first two stops of "...".
    if (end < n && text[end] != ' ') continue;
    // The next sentence begins with a capital (or a quote or bracket before one); the King James text goes on in
    // lower case after a question inside a sentence.
    size_t next = end;
    while (next < n && text[next] == ' ') ++next;
    if (next < n) {
      size_t m = next;
      while (m < n && (text[m] == '"' || text[m] == '(' || text[m] == '\'')) ++m;
      if (m >= n || !IsUpper(text[m])) continue;
    }
    if (c == '.') {
      size_t wordStart = text.rfind(' ', k);
      wordStart = wordStart == std::string_view::npos || wordStart < start ? start : wordStart + 1;
      std::string word = Common::Lower(text.substr(wordStart, k - wordStart));
      while (!word.empty() && (word.front() == '"' || word.front() == '(')) word.erase(word.begin());
      bool initial = word.size() == 1 && IsLetter(word[0]);
      // A stop as the second character marks forms that need no entry in the list: before its last
      // stop, "U.S." reads as "u.s". A single letter is taken for an initial, so "J. Smith" is not
      // cut.
      bool dotted = word.size() >= 3 && word[1] == '.';
      if (Abbreviations().count(word) || initial || dotted) continue;
    }
    std::string_view piece = text.substr(start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    if (!piece.empty()) out.emplace_back(piece);
    // The next piece starts on the blank behind this one. That blank is stripped when the piece,
    // or the rest, is taken.
    start = end;
  }
  if (rest) {
    std::string_view tail = text.substr(std::min(start, n));
    while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    while (!tail.empty() && tail.back() == ' ') tail.remove_suffix(1);
    *rest = std::string(tail);
  }
  return out;
}

namespace {

// Turns tabs into blanks, keeps one blank of a run and drops those at both ends. Leading blanks go
// because out is still empty when they are met. Other control characters pass through unchanged.
std::string CollapseBlanks(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// "HEADWORD, pos.  text": the headword (capitals, blanks, hyphens, apostrophes), the part of speech (lower-case
// letters and full stops) and the text after it.
bool ParseEntryHead(const std::string& line, std::string& head, std::string& text) {
  // In "REASON, v.i.  To weigh" the comma is at 6 and the headword is "REASON". A prose line such
  // as "In Rome, he" fails at once, because the letter before its comma is not a capital. The
  // outputs are written on success alone.
  size_t comma = line.find(", ");
  if (comma == std::string::npos || comma == 0 || !IsUpper(line[0]) || !IsUpper(line[comma - 1])) return false;
  for (size_t k = 0; k < comma; ++k)
    if (!(IsUpper(line[k]) || line[k] == ' ' || line[k] == '-' || line[k] == '\'')) return false;
  size_t pos = comma + 2, k = pos;
  while (k < line.size() && (IsLower(line[k]) || line[k] == '.')) ++k;
  // The part of speech must hold something, end in a full stop and have a blank behind it.
  // "LONDON, where he lived" passes the headword test and fails here, as "where" ends in a letter.
  if (k == pos || line[k - 1] != '.' || k >= line.size() || line[k] != ' ') return false;
  head = line.substr(0, comma);
  // The text keeps its leading blanks; DevilQuotes collapses them.
  text = line.substr(k);
  return true;
}

}  // namespace

// --- The Devil's Dictionary ---

std::vector<Quote> DevilQuotes(std::string_view dictText, size_t maxLength) {
  std::vector<std::string> lines = SplitLines(dictText);
  std::vector<Quote> out;
  std::map<std::string, int> entriesOf;  // a headword's entries so far: the second REASON is "REASON (2)"
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string head, first;
    if (!ParseEntryHead(lines[i], head, first)) continue;
    // Counted before the tests on length and words, so that a refused entry still uses up its
    // number. If the first REASON is refused, the second remains "REASON (2)" and keeps its id, to
    // which verdicts are tied.
    int entry = ++entriesOf[head];
    // The definition is the paragraph that starts on the headword's line; verse and citations are indented.
    std::string para = CollapseBlanks(first);
    for (size_t j = i + 1; j < lines.size() && !lines[j].empty() && lines[j][0] != ' '; ++j) {
      std::string more = CollapseBlanks(lines[j]);
      if (more.empty()) break;
      // A line that ends in a letter and a hyphen is joined to the next without a blank, and the
      // hyphen stays: "self-" and "made" give "self-made". A dash written as "--" has no letter
      // before its last hyphen, so it gets the blank.
      bool hyphenated = para.size() >= 2 && para.back() == '-' && IsLetter(para[para.size() - 2]);
      para += hyphenated ? more : " " + more;
    }
    while (!para.empty() && para.front() == ' ') para.erase(para.begin());
    // Underscores mark italics in the source; the words stay.
    para.erase(std::remove(para.begin(), para.end(), '_'), para.end());
    // Sentences is called without a rest, so an unclosed tail of the paragraph is dropped before
    // the run is chosen.
    std::string run = LeadingRun(Sentences(para), maxLength);
    // The block lists are applied to the chosen run and the headword, not to the whole paragraph.
    // A listed word further down does not cost the entry its opening sentences.
    if (run.empty() || !DevilFault(run, head).empty()) continue;
    Quote q;
    q.text = run;
    q.author = "Ambrose Bierce";
    q.topic = TitleCase(head);
    q.package = kDevilSource;
    // CandidateId reads this text back: what follows the last ", " must be "entry HEADWORD" with
    // an optional " (N)". The reading is unambiguous because ParseEntryHead lets no comma or
    // bracket into a headword. A change of the wording here has to be made there too.
    q.place = "/usr/share/dictd/devil.dict.dz, entry " + head + (entry > 1 ? " (" + std::to_string(entry) + ")" : "");
    q.tier = 0;
    q.id = CandidateId(q.package, q.place);
    out.push_back(std::move(q));
  }
  return out;
}

// --- The King James Bible ---

namespace {

// The books of sayings first, then the teaching of the gospels and letters, then the narrative books.
int TierOfBook(const std::string& book) {
  if (book == "Proverbs" || book == "Ecclesiastes") return 0;
  if (book == "Psalms") return 1;
  // Names are compared exactly with the book part of a chapter heading, number included: "1 John"
  // and "John" are two entries. A book on none of these lists gets the last tier.
  static const std::set<std::string> teaching{"Job",         "Isaiah",      "Matthew",         "Luke",
                                              "John",        "Romans",      "Galatians",       "Ephesians",
                                              "Philippians", "Colossians",  "1 Thessalonians", "Hebrews",
                                              "James",       "1 Peter",     "1 John",          "1 Corinthians",
                                              "2 Corinthians", "Micah"};
  if (teaching.count(book)) return 2;
  return 3;
}

// A verse line together with the heading it stands under. The number stays text because it goes
// into the reference as written; it is converted just for the passage test.
struct Verse {
  std::string chapter;  // "Proverbs 15"
  std::string number;
  std::string text;
};

}  // namespace

namespace {

// A range that may span chapters. Verse 0 as the lower bound lies before verse 1 and so takes in
// the start of the chapter; 999 as the upper bound stands for its end.
struct Passage {
  const char* book;
  int fromChapter, fromVerse, toChapter, toVerse;  // inclusive; 0 0 999 999 is the whole book
  const char* reason;
};

// Books and passages left out whatever their words: sexual, violent or cursing passages, genealogies, censuses,
// law codes and inventories, and verses that read as disparaging women or a people.
const std::vector<Passage>& LeftOutPassages() {
  // Book names must match the headings of the text exactly. The rows of a book need no order,
  // because PassageFault goes on until one of them holds the verse. Where two rows overlap, the
  // earlier one supplies the reason.
  static const std::vector<Passage> passages{
      {"Leviticus", 0, 0, 999, 999, "law code and sacrifices"},
      {"Numbers", 0, 0, 999, 999, "census, inventories and law"},
      {"Joshua", 0, 0, 999, 999, "conquest and allotments"},
      {"Judges", 0, 0, 999, 999, "violent stories"},
      {"1 Chronicles", 0, 0, 999, 999, "genealogies and lists"},
      {"2 Chronicles", 0, 0, 999, 999, "lists and inventories"},
      {"Ezra", 0, 0, 999, 999, "lists of names"},
      {"Nehemiah", 0, 0, 999, 999, "lists of names"},
      {"Esther", 0, 0, 999, 999, "massacre"},
      {"Song of Solomon", 0, 0, 999, 999, "love poetry"},
      {"Lamentations", 0, 0, 999, 999, "the horrors of a siege"},
      {"Obadiah", 0, 0, 999, 999, "doom on a people"},
      {"Nahum", 0, 0, 999, 999, "doom on a people"},
      {"Genesis", 4, 8, 4, 24, "murder"},
      {"Genesis", 5, 0, 5, 999, "genealogy"},
      {"Genesis", 10, 0, 10, 999, "genealogy"},
      {"Genesis", 11, 10, 11, 32, "genealogy"},
      {"Genesis", 19, 0, 19, 999, "sexual violence"},
      {"Genesis", 25, 1, 25, 18, "genealogy"},
      {"Genesis", 34, 0, 34, 999, "sexual violence"},
      {"Genesis", 35, 22, 35, 29, "genealogy"},
      {"Genesis", 36, 0, 36, 999, "genealogy"},
      {"Genesis", 38, 0, 38, 999, "sexual story"},
      {"Genesis", 39, 7, 39, 20, "sexual story"},
      {"Genesis", 46, 8, 46, 27, "genealogy"},
      {"Exodus", 21, 0, 23, 999, "law code"},
      {"Exodus", 25, 0, 31, 999, "inventory of the tabernacle"},
      {"Exodus", 35, 0, 40, 999, "inventory of the tabernacle"},
      {"Deuteronomy", 20, 0, 25, 999, "law code of war and marriage"},
      {"Deuteronomy", 27, 15, 28, 68, "curses"},
      {"Ruth", 3, 0, 3, 999, "night scene"},
      {"Ruth", 4, 18, 4, 22, "genealogy"},
      {"1 Samuel", 18, 25, 18, 27, "mutilation"},
      {"2 Samuel", 11, 0, 13, 999, "adultery and rape"},
      {"2 Samuel", 16, 20, 16, 22, "sexual story"},
      {"1 Kings", 4, 0, 7, 999, "lists and inventories"},
      {"1 Kings", 11, 1, 11, 8, "wives and concubines"},
      {"2 Kings", 6, 24, 6, 30, "famine cannibalism"},
      {"2 Kings", 9, 30, 10, 999, "massacre"},
      {"Psalms", 35, 1, 35, 8, "curse"},
      {"Psalms", 55, 15, 55, 15, "curse"},
      {"Psalms", 58, 0, 59, 999, "curse"},
      {"Psalms", 69, 22, 69, 28, "curse"},
      {"Psalms", 83, 0, 83, 999, "curse"},
      {"Psalms", 109, 0, 109, 999, "curse"},
      {"Psalms", 137, 0, 137, 999, "curse"},
      {"Psalms", 139, 19, 139, 22, "curse"},
      {"Psalms", 140, 9, 140, 11, "curse"},
      {"Proverbs", 2, 16, 2, 19, "sexual warning"},
      {"Proverbs", 5, 0, 5, 999, "sexual warning"},
      {"Proverbs", 6, 24, 6, 35, "sexual warning"},
      {"Proverbs", 7, 0, 7, 999, "sexual warning"},
      {"Proverbs", 9, 13, 9, 18, "sexual warning"},
      {"Proverbs", 11, 22, 11, 22, "disparages women"},
      {"Proverbs", 12, 4, 12, 4, "disparages women"},
      {"Proverbs", 19, 13, 19, 13, "disparages women"},
      {"Proverbs", 21, 9, 21, 9, "disparages women"},
      {"Proverbs", 21, 19, 21, 19, "disparages women"},
      {"Proverbs", 22, 14, 22, 14, "sexual warning"},
      {"Proverbs", 23, 26, 23, 35, "sexual warning and drunkenness"},
      {"Proverbs", 25, 24, 25, 24, "disparages women"},
      {"Proverbs", 27, 15, 27, 16, "disparages women"},
      {"Proverbs", 30, 15, 30, 20, "sexual riddle"},
      {"Proverbs", 31, 3, 31, 3, "disparages women"},
      {"Ecclesiastes", 7, 26, 7, 28, "disparages women"},
      {"Isaiah", 3, 16, 3, 26, "disparages women"},
      {"Isaiah", 13, 15, 13, 18, "violence to children"},
      {"Isaiah", 47, 0, 47, 999, "shaming"},
      {"Isaiah", 57, 3, 57, 9, "sexual imagery"},
      {"Jeremiah", 3, 1, 3, 9, "sexual imagery"},
      {"Jeremiah", 5, 7, 5, 8, "sexual imagery"},
      {"Jeremiah", 13, 22, 13, 27, "sexual imagery"},
      {"Ezekiel", 16, 0, 16, 999, "sexual imagery"},
      {"Ezekiel", 23, 0, 23, 999, "sexual imagery"},
      {"Ezekiel", 40, 0, 48, 999, "measurements of the temple"},
      {"Hosea", 1, 0, 4, 999, "sexual imagery"},
      {"Matthew", 1, 1, 1, 17, "genealogy"},
      {"Luke", 3, 23, 3, 38, "genealogy"},
      {"Romans", 1, 24, 1, 32, "sexual matters"},
      {"1 Corinthians", 5, 0, 5, 999, "sexual matters"},
      {"1 Corinthians", 6, 9, 6, 20, "sexual matters"},
      {"1 Corinthians", 7, 0, 7, 999, "marriage and sexual matters"},
      {"1 Corinthians", 11, 3, 11, 16, "disparages women"},
      {"1 Corinthians", 14, 34, 14, 35, "disparages women"},
      {"Ephesians", 5, 22, 5, 24, "disparages women"},
      {"Colossians", 3, 18, 3, 18, "disparages women"},
      {"1 Timothy", 2, 9, 2, 15, "disparages women"},
      {"1 Timothy", 5, 3, 5, 16, "disparages widows"},
      {"Titus", 1, 10, 1, 16, "disparages a people"},
      {"Titus", 2, 3, 2, 5, "disparages women"},
      {"1 Peter", 3, 1, 3, 6, "disparages women"},
      {"Revelation", 14, 9, 14, 20, "violence"},
      {"Revelation", 17, 0, 18, 999, "sexual imagery"},
      {"Revelation", 19, 17, 19, 21, "violence"},
  };
  return passages;
}

}  // namespace

std::string PassageFault(const std::string& book, int chapter, int verse) {
  for (const Passage& p : LeftOutPassages()) {
    if (book != p.book) continue;
    // The verse bound counts just in the chapter it belongs to. With the row 2 Kings 9:30 to
    // 10:999, 9:29 fails the first test, 9:30 passes both, and 10:5 passes the first by its
    // chapter alone.
    bool after = chapter > p.fromChapter || (chapter == p.fromChapter && verse >= p.fromVerse);
    bool before = chapter < p.toChapter || (chapter == p.toChapter && verse <= p.toVerse);
    if (after && before) return p.reason;
  }
  return "";
}

// Gathers the verses first and judges them in a second loop, because whether a verse can stand
// alone depends on the verse after it as well as the one before. A verse is taken whole or not at
// all; it is not shortened to fit maxLength.
std::vector<Quote> KjvQuotes(std::string_view bibleText, size_t maxLength) {
  std::vector<Verse> verses;
  std::string chapter;
  for (const std::string& line : SplitLines(bibleText)) {
    if (line.empty()) continue;
    // Two leading blanks mark a verse line, as in "  12 Text". Another line that is not empty is
    // read as a chapter heading and holds for the verses below it.
    if (line.size() > 2 && line[0] == ' ' && line[1] == ' ') {
      size_t k = 2;
      while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]))) ++k;
      // Skipped are lines with no number after the blanks, with no blank behind the number, or
      // standing before the first heading. They leave the current chapter as it is.
      if (k == 2 || k >= line.size() || line[k] != ' ' || chapter.empty()) continue;
      verses.push_back({chapter, line.substr(2, k - 2), CollapseBlanks(line.substr(k + 1))});
    } else {
      chapter = CollapseBlanks(line);
    }
  }
  std::vector<Quote> out;
  bool freshStart = true;  // the verse begins a sentence
  for (size_t v = 0; v < verses.size(); ++v) {
    const Verse& verse = verses[v];
    // A chapter starts afresh even if the last verse of the chapter before was left open.
    if (v > 0 && verses[v - 1].chapter != verse.chapter) freshStart = true;
    bool opensUpper = !verse.text.empty() && IsUpper(verse.text[0]);
    // A next verse in the same chapter that does not open with a capital is taken as going on with
    // this one, even when this one ends in a full stop.
    bool nextContinues = v + 1 < verses.size() && verses[v + 1].chapter == verse.chapter &&
                         !verses[v + 1].text.empty() && !IsUpper(verses[v + 1].text[0]);
    std::string rest;
    // The sentences themselves are not needed here. An empty rest shows that the verse ends where
    // a sentence ends.
    Sentences(verse.text, &rest);
    bool endsClosed = rest.empty();
    bool whole = freshStart && opensUpper && endsClosed && !nextContinues;
    // Set before the verse can be skipped, so that the next one is judged by its true predecessor.
    // If verse 1 ends in a comma, verse 2 is refused although it may open with a capital and end
    // in a stop.
    freshStart = endsClosed && !nextContinues;
    if (!whole || verse.text.size() > maxLength) continue;

    // The last blank parts book from chapter, since a book name may hold blanks of its own: "1
    // Corinthians 13" gives "1 Corinthians" and 13.
    size_t blank = verse.chapter.rfind(' ');
    std::string book = verse.chapter.substr(0, blank);
    int chapterNumber = std::atoi(verse.chapter.c_str() + blank + 1);
    if (!PassageFault(book, chapterNumber, std::atoi(verse.number.c_str())).empty()) continue;
    std::string ref = verse.chapter + ":" + verse.number;
    Quote q;
    q.text = verse.text;
    // The author of a verse is its full reference. AuthorOfLine cuts it back to the book where
    // verses are counted by author.
    q.author = ref;
    q.topic = VerseTopic(book, verse.text);
    q.package = kBibleSource;
    q.place = "/usr/lib/bible.data, " + ref;
    q.tier = TierOfBook(book);
    q.id = CandidateId(q.package, q.place);
    out.push_back(std::move(q));
  }
  return out;
}

// --- Rules ---

namespace {

// The word or one of its inflections is on one of the lists.
bool OnLists(const std::string& word, std::initializer_list<const std::set<std::string>*> lists) {
  // Tries the word itself, then the word with one ending taken off, each stem in up to three
  // spellings. The entries are compared in lower case.
  std::string w = Common::Lower(word);
  if (w.empty()) return false;
  auto blocked = [&](const std::string& s) {
    // A single letter does not match, whatever the lists hold.
    if (s.size() < 2) return false;
    for (const auto* l : lists)
      if (l->count(s)) return true;
    return false;
  };
  if (blocked(w)) return true;
  for (const char* suffix : {"'s", "s", "es", "ed", "d", "eth", "th", "est", "st", "ing", "ly"}) {
    std::string sx(suffix);
    // At least three letters must remain, which keeps short words from being cut down to an
    // unrelated stem.
    if (w.size() < sx.size() + 3 || w.compare(w.size() - sx.size(), sx.size(), sx) != 0) continue;
    std::string stem = w.substr(0, w.size() - sx.size());
    // The added "e" restores what the ending swallowed: "torturing" leaves "tortur", and "torture"
    // is listed.
    if (blocked(stem) || blocked(stem + "e")) return true;
    size_t m = stem.size();
    // Undoes a doubled consonant: "robbed" leaves "robb", which becomes "rob". The stem must have
    // four letters here, so that three are left.
    if (m >= 4 && stem[m - 1] == stem[m - 2] && blocked(stem.substr(0, m - 1))) return true;
  }
  return false;
}

// The first run of letters of a text on the lists, or "".
std::string FirstListed(const std::string& text, std::initializer_list<const std::set<std::string>*> lists) {
  return FirstLetterRun(text, true, [&](const std::string& run) { return OnLists(run, lists); });
}

}  // namespace

namespace {
// A pointer that is set once for the whole program and not owned. While it is null, SharedBlocks
// answers false and the built-in lists work alone.
const words::BlockList* sharedList = nullptr;
bool SharedBlocks(const std::string& word) { return sharedList && sharedList->Blocks(Common::Lower(word)); }
}  // namespace

// The list must stay alive as long as words are tested, since just its address is stored. Passing
// null switches the shared list off again.
void UseSharedBlockList(const words::BlockList* list) { sharedList = list; }

// A word is blocked if one source lists it. The shared list gets the lower-cased word as it
// stands; the two others are also tried with endings removed by OnLists.
bool IsBlockedWord(const std::string& word) {
  return SharedBlocks(word) || OnLists(word, {&levels::BlockList(), &QuoteBlockList()});
}

namespace {
// The first run of letters of a text on the shared list, or "".
std::string FirstShared(const std::string& text) { return FirstLetterRun(text, false, SharedBlocks); }
}  // namespace

std::string DevilFault(const std::string& text, const std::string& headword) {
  // The headword is tested before the text, because it becomes the level's topic: a listed
  // headword refuses the entry even if its definition holds no such word. An empty result means no
  // fault.
  for (const std::string* s : {&headword, &text}) {
    if (std::string w = FirstListed(*s, {&levels::BlockList(), &QuoteBlockList(), &DevilBlockList()}); !w.empty())
      return "the word \"" + w + "\" is on the dictionary's block list";
    if (std::string w = FirstShared(*s); !w.empty()) return "the word \"" + w + "\" is on the block list";
  }
  return "";
}

// Returns the first fault found, or "" for a quote that passes. With caseKnown false the two tests
// on capitals are dropped and the others still apply. The length test comes first and lets the
// later code read the ends of the text without checking for an empty string.
std::string QuoteFault(const std::string& text, bool caseKnown) {
  // Both bounds are inclusive: texts of 20 and of 150 characters pass.
  if (text.size() < 20) return "shorter than 20 characters";
  if (text.size() > 150) return "longer than 150 characters";
  for (char c : text) {
    bool ok = IsLetter(c) || (c >= '0' && c <= '9') || c == ' ' ||
              std::string_view(".,;:'\"!?()-").find(c) != std::string_view::npos;
    // Bytes outside this set end the test here, so accented letters and typographic quotes are
    // refused, and from here on a byte is a character.
    if (!ok) return std::string("holds the character '") + c + "'";
  }
  if (text.front() == ' ' || text.back() == ' ') return "a blank at an end";
  if (text.find("..") != std::string::npos) return "holds an omission mark";
  if (text.find("  ") != std::string::npos) return "a doubled blank";
  // Opening quotes and brackets are passed over, so the capital may stand behind them. A text made
  // of nothing else has no first letter and fails as well.
  size_t firstLetter = text.find_first_not_of("\"'(");
  if (firstLetter == std::string::npos || (caseKnown && !IsUpper(text[firstLetter])))
    return "does not begin with a capital";
  char last = text.back();
  // Looks behind one closing mark, so that a quote ending in a stop and a quotation mark passes.
  // Two closing marks in a row leave a mark in last, and the text is refused.
  if (last == '"' || last == ')' || last == '\'') last = text[text.size() - 2];
  if (last != '.' && last != '?' && last != '!') return "does not end a sentence";
  // Quotation marks are counted, not paired: an odd number fails. Brackets need as many opening as
  // closing ones, without regard to their order.
  if (std::count(text.begin(), text.end(), '"') % 2 != 0) return "unbalanced quotation marks";
  if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')'))
    return "unbalanced brackets";
  size_t start = 0;
  // Splits at blanks, so a word keeps its punctuation and its hyphens, and these count towards the
  // 16 characters.
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (word.size() > 16) return "the word \"" + word + "\" is longer than 16 characters";
    // Two capitals side by side mark a word set in capitals. "I" and "J.S." pass, since no two of
    // their capitals touch.
    for (size_t k = 0; k + 1 < word.size(); ++k)
      if (caseKnown && IsUpper(word[k]) && IsUpper(word[k + 1])) return "the word \"" + word + "\" is in capitals";
    // Each run of letters (and inner apostrophes) against the block list.
    if (std::string run = FirstLetterRun(word, true, IsBlockedWord); !run.empty())
      return "the word \"" + run + "\" is on the block list";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string low = Common::Lower(text);
  // These word groups are searched in the whole lower-cased text, because the test above sees one
  // word at a time and their words need not be listed singly.
  for (const char* phrase : {"strange woman", "strong drink", "lie with", "lay with", "go in unto", "went in unto"})
    if (low.find(phrase) != std::string::npos) return std::string("holds \"") + phrase + "\"";
  return "";
}

std::string TopicFault(const std::string& topic) {
  return FirstLetterRun(topic, false, IsBlockedWord).empty() ? "" : "\"" + topic + "\" is on the block list";
}

// Picks the topic by the order of the table, not by the order of the words: a text with "friend"
// early and "gold" late gets "Gold", because that row stands higher. The book plays no part. A
// text without a keyword gives "", for which FortuneQuotes has its own replacements.
std::string VerseTopic(const std::string& /*book*/, const std::string& text) {
  // In order: the first keyword the text holds names its topic, so the narrower words come first.
  static const std::vector<std::pair<const char*, const char*>> kTable{
      {"wisdom", "Wisdom"},         {"wise", "Wisdom"},            {"wiser", "Wisdom"},
      {"fool", "Folly"},            {"fools", "Folly"},            {"foolish", "Folly"},
      {"folly", "Folly"},           {"knowledge", "Knowledge"},    {"understanding", "Knowledge"},
      {"instruction", "Learning"},  {"learn", "Learning"},         {"learning", "Learning"},
      {"education", "Education"},   {"teach", "Teaching"},         {"teacher", "Teaching"},
      {"anger", "Anger"},           {"angry", "Anger"},            {"patience", "Patience"},
      {"patient", "Patience"},      {"tongue", "Speech"},          {"lips", "Speech"},
      {"speech", "Speech"},         {"speak", "Speech"},           {"words", "Speech"},
      {"pride", "Pride"},           {"proud", "Pride"},            {"humble", "Humility"},
      {"humility", "Humility"},     {"lowly", "Humility"},         {"riches", "Wealth"},
      {"rich", "Wealth"},           {"wealth", "Wealth"},          {"money", "Money"},
      {"poor", "Poverty"},          {"poverty", "Poverty"},        {"gold", "Gold"},
      {"friend", "Friendship"},     {"friends", "Friendship"},     {"friendship", "Friendship"},
      {"neighbour", "Neighbours"},  {"neighbor", "Neighbours"},    {"slothful", "Idleness"},
      {"sluggard", "Idleness"},     {"idle", "Idleness"},          {"diligent", "Diligence"},
      {"labour", "Work"},           {"labor", "Work"},             {"work", "Work"},
      {"love", "Love"},             {"loveth", "Love"},            {"joy", "Joy"},
      {"glad", "Joy"},              {"merry", "Joy"},              {"rejoice", "Joy"},
      {"happiness", "Happiness"},   {"happy", "Happiness"},        {"praise", "Praise"},
      {"sing", "Song"},             {"song", "Song"},              {"music", "Music"},
      {"trust", "Trust"},           {"hope", "Hope"},              {"faith", "Faith"},
      {"fear", "Fear"},             {"courage", "Courage"},        {"mercy", "Mercy"},
      {"merciful", "Mercy"},        {"kindness", "Kindness"},      
      {"forgive", "Forgiveness"},   {"peace", "Peace"},            {"truth", "Truth"},
      {"true", "Truth"},                          {"liar", "Truth"},
      {"honest", "Honesty"},        {"honesty", "Honesty"},        {"virtue", "Virtue"},
      {"righteous", "Righteousness"}, {"righteousness", "Righteousness"},
      {"justice", "Justice"},       {"judgment", "Justice"},       
      {"law", "Law"},               {"lawyer", "Law"},             {"government", "Government"},
      {"politics", "Politics"},     {"politician", "Politics"},    {"liberty", "Liberty"},
      {"freedom", "Liberty"},                  {"genius", "Genius"},
      {"science", "Science"},       {"artist", "Art"},                {"book", "Books"},
      {"books", "Books"},           {"read", "Reading"},           {"reading", "Reading"},
      {"write", "Writing"},         {"writing", "Writing"},        {"writer", "Writing"},
      {"poet", "Poetry"},           {"poetry", "Poetry"},          {"idea", "Ideas"},
      {"ideas", "Ideas"},           {"think", "Thought"},          {"thought", "Thought"},
      {"thoughts", "Thought"},      {"mind", "The Mind"},          {"heart", "Heart"},
      {"character", "Character"},   {"duty", "Duty"},              {"habit", "Habit"},
      {"success", "Success"},       {"fame", "Fame"},              {"youth", "Youth"},
      {"young", "Youth"},           {"age", "Age"},                {"old", "Age"},
      {"son", "Family"},            {"father", "Family"},          {"mother", "Family"},
      {"children", "Family"},       {"child", "Family"},           {"brother", "Family"},
      {"time", "Time"},             {"season", "Time"},            {"days", "Time"},
      {"life", "Life"},             {"live", "Life"},              {"heaven", "Heaven"},
      {"earth", "The Earth"},       {"world", "The World"},        {"sea", "The Sea"},
      {"sun", "The Sun"},           {"stars", "The Stars"},        {"waters", "Water"},
      {"water", "Water"},           {"rain", "Rain"},              {"light", "Light"},
      {"king", "Kings"},            {"nature", "Nature"},          {"way", "The Way"},
      {"path", "The Way"},          {"grace", "Grace"},            {"gracious", "Grace"},
      {"bless", "Blessing"},        {"blessed", "Blessing"},       {"blessing", "Blessing"},
      {"pray", "Prayer"},           {"prayer", "Prayer"},          {"thanks", "Thanks"},
      {"glory", "Glory"},           {"honour", "Honour"},          {"honor", "Honour"},
      {"strength", "Strength"},     {"strong", "Strength"},        {"comfort", "Comfort"},
      {"sorrow", "Sorrow"},         {"tears", "Sorrow"},           {"weep", "Sorrow"},
      {"spirit", "The Spirit"},     {"soul", "The Soul"},          {"salvation", "Salvation"},
      {"bread", "Bread"},           {"fruit", "Fruit"},            {"tree", "Trees"},
      {"trees", "Trees"},           {"sheep", "Sheep"},            {"shepherd", "Sheep"},
      {"flock", "Sheep"},           {"fowls", "Birds"},            {"birds", "Birds"},
      {"eyes", "Eyes"},             {"night", "Night"},            {"morning", "Morning"},
      {"house", "Home"},            {"home", "Home"},              {"city", "The City"},
      {"gift", "Gifts"},            {"gifts", "Gifts"},            {"give", "Giving"},
      {"sleep", "Sleep"},           {"word", "The Word"},          {"voice", "The Voice"},
      {"evil", "Evil"},             {"wicked", "Wickedness"},      {"sin", "Sin"},
      {"holy", "Holiness"},         {"good", "Goodness"},          
  };
  // The text is reduced to whole words in lower case, so the keys must be lower case and made of
  // letters. "kingdom" does not count as "king", and other forms need rows of their own, as
  // "wiser" has.
  std::set<std::string> words;
  std::string run;
  // One step past the end reads a blank, which closes the last word.
  for (size_t k = 0; k <= text.size(); ++k) {
    char c = k < text.size() ? text[k] : ' ';
    if (IsLetter(c)) {
      run.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    } else {
      if (!run.empty()) words.insert(run);
      run.clear();
    }
  }
  for (const auto& [key, topic] : kTable)
    if (words.count(key)) return topic;
  return "";
}

// Expects a headword in capitals. A blank or hyphen starts a new word, an apostrophe does not:
// "KING'S SELF-ESTEEM" becomes "King's Self-Esteem".
std::string TitleCase(const std::string& word) {
  std::string out = word;
  bool start = true;
  for (char& c : out) {
    if (IsLetter(c)) {
      c = start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      start = false;
    } else {
      start = c == ' ' || c == '-';
    }
  }
  return out;
}

// --- Candidate ids ---

std::string CandidateId(const std::string& package, const std::string& place) {
  // Blanks become underscores because a verdict line ends its id at the first blank. An id with a
  // blank in it would be read as a shorter id and a wrong verdict.
  auto token = [](std::string s) {
    for (char& c : s)
      if (c == ' ') c = '_';
    return s;
  };
  // The place is "FILE, WHERE", parted here at the last comma. A place without one, of an
  // unexpected shape or from an unknown package gives "" instead of an id.
  size_t comma = place.rfind(", ");
  if (comma == std::string::npos) return "";
  std::string where = place.substr(comma + 2);
  std::string file = place.substr(0, comma);
  if (package == kDevilSource) {
    if (where.rfind("entry ", 0) != 0 || where.size() <= 6) return "";
    std::string head = where.substr(6);
    std::string number;
    // Turns the entry count into a suffix: "REASON (2)" gives "devil:REASON#2", while a first
    // entry has no number.
    if (size_t open = head.rfind(" ("); open != std::string::npos && head.back() == ')') {
      number = "#" + head.substr(open + 2, head.size() - open - 3);
      head = head.substr(0, open);
    }
    return "devil:" + token(head) + number;
  }
  if (package == kBibleSource) return where.empty() ? "" : "kjv:" + token(where);
  if (package == kFortuneSource) {
    // Keeps the file's name without its directories: "/usr/share/games/fortunes/wisdom, #12" gives
    // "fortunes:wisdom#12". The directory can change without changing the id.
    size_t slash = file.rfind('/');
    if (where.size() < 2 || where[0] != '#' || slash == std::string::npos) return "";
    return "fortunes:" + file.substr(slash + 1) + where;
  }
  if (package == kGcideSource) {
    // "FILE, HEADWORD #N": the headword may hold a comma of its own.
    size_t first = place.find(", ");
    // Parted at the first comma here, and the number is looked for from the right. "FILE, SALT,
    // SEA #3" gives "gcide:SALT,_SEA#3". A missing number, or one with other characters than
    // digits, gives no id.
    std::string entry = place.substr(first + 2);
    size_t hash = entry.rfind(" #");
    if (hash == std::string::npos || hash == 0 || hash + 2 >= entry.size()) return "";
    std::string number = entry.substr(hash + 2);
    if (number.find_first_not_of("0123456789") != std::string::npos) return "";
    return "gcide:" + token(entry.substr(0, hash)) + "#" + number;
  }
  return "";
}

// Reads "source: PACKAGE, PLACE", parted at the first comma behind the prefix, because the place
// holds commas itself: the rest of "/usr/lib/bible.data, Proverbs 15:1" stays together. The
// outputs mean something just when the result is true, as they may be written before an empty
// place is refused.
bool ParseSourceLine(const std::string& line, std::string& package, std::string& place) {
  const std::string prefix = "source: ";
  if (line.rfind(prefix, 0) != 0) return false;
  size_t comma = line.find(", ", prefix.size());
  if (comma == std::string::npos || comma == prefix.size()) return false;
  package = line.substr(prefix.size(), comma - prefix.size());
  place = line.substr(comma + 2);
  return !place.empty();
}

// For a verse the reference loses its last part, so "1 John 4:7" becomes "1 John" and the verses
// of a book count as one author. Lines of other packages come back unchanged.
std::string AuthorOfLine(const std::string& authorLine, const std::string& package) {
  if (package != kBibleSource) return authorLine;
  size_t blank = authorLine.rfind(' ');
  return blank == std::string::npos ? authorLine : authorLine.substr(0, blank);
}

// --- The people of WordNet ---

namespace {

// Nationalities and peoples a gloss names, and which of them wrote in English.
const std::vector<std::string>& Nationalities() {
  // Spelled with the capitals a gloss uses, since the search respects case. FirstNationality
  // compares positions in the gloss, so the order of this list does not matter.
  static const std::vector<std::string> all{
      "English", "British", "Scottish", "Scots", "Irish", "Welsh", "United States", "American", "Canadian",
      "Australian", "New Zealand", "French", "German", "Russian", "Greek", "Roman", "Italian", "Spanish", "Dutch",
      "Austrian", "Swiss", "Polish", "Chinese", "Japanese", "Indian", "Persian", "Arabian", "Arab", "Hebrew",
      "Danish", "Swedish", "Norwegian", "Belgian", "Czech", "Hungarian", "Portuguese", "Mexican", "Flemish",
      "Prussian", "Florentine", "Venetian", "Athenian", "Egyptian", "Latin", "Argentine", "Argentinian",
      "Brazilian", "Israeli", "Turkish", "Finnish", "Icelandic", "Romanian", "Bohemian", "Cuban", "Chilean",
      "Peruvian", "Colombian", "Venezuelan", "Syrian", "Lebanese", "Ukrainian", "Serbian", "Croatian", "Bulgarian",
      "Estonian", "Lithuanian", "Latvian", "Slovak", "Korean", "Vietnamese", "Mongolian", "Tibetan", "Hindu",
      "Babylonian", "Sumerian", "Carthaginian", "Macedonian", "Byzantine", "Moorish", "Genoese", "Neapolitan",
      "Sicilian", "Spartan", "Trojan", "Frankish", "Norman", "Saxon", "Bavarian", "Dominican", "Haitian",
      "Jamaican", "Filipino", "Pakistani", "Iranian", "Iraqi", "Afghan", "Nigerian", "Kenyan", "Algerian",
      "Moroccan", "Tunisian", "Ethiopian", "Yugoslav", "Slovenian", "Albanian", "Armenian", "Georgian", "Thai",
      "Burmese", "Indonesian", "Malaysian", "Ghanaian", "Zulu", "Nicaraguan", "Guatemalan", "Bolivian",
      "Uruguayan", "Paraguayan", "Ecuadorian", "Panamanian", "Costa Rican", "Salvadoran", "Puerto Rican",
      "Flemish", "Walloon", "Luxembourgian", "Maltese", "Cypriot", "Corsican", "Sardinian", "Catalan", "Basque",
  };
  return all;
}
bool EnglishSpeaking(const std::string& n) {
  // The spellings must agree with those in Nationalities, whose entries are what is looked up
  // here. The empty string of a gloss without a nationality is not in the set and gives false.
  static const std::set<std::string> english{"English", "British", "Scottish", "Scots", "Irish", "Welsh",
                                             "United States", "American", "Canadian", "Australian", "New Zealand"};
  return english.count(n) > 0;
}

// The nationality the gloss names first (as a whole word), or "".
std::string FirstNationality(const std::string& gloss) {
  // Notes where each name first stands as a whole word and keeps the earliest. A gloss that names
  // several peoples is therefore judged by the one it mentions first.
  size_t best = std::string::npos;
  std::string found;
  for (const std::string& n : Nationalities()) {
    for (size_t at = gloss.find(n); at != std::string::npos; at = gloss.find(n, at + 1)) {
      bool startOk = at == 0 || !IsLetter(gloss[at - 1]);
      size_t end = at + n.size();
      // Without the letter tests "German" would be found in "Germany" and "Roman" in "Romanian".
      // After such a miss the search goes on behind it for a whole word.
      bool endOk = end >= gloss.size() || !IsLetter(gloss[end]);
      if (!startOk || !endOk) continue;
      if (at < best || (at == best && n.size() > found.size())) {
        best = at;
        found = n;
      }
      break;
    }
  }
  return found;
}

// The dates of a gloss: its last bracket holding a digit, "(1835-1910)", "(born 1930)", "(1905-)", "(died 1250)",
// "(427-347 BC)".
void ReadDates(const std::string& gloss, Person& p) {
  // Walks from the last closing bracket to the front until a bracket with a digit turns up, so
  // that a remark in brackets behind the dates does not hide them. If there is none, the person's
  // fields stay as they were.
  size_t close = gloss.size();
  while (true) {
    close = gloss.rfind(')', close == 0 ? 0 : close - 1);
    if (close == std::string::npos) return;
    size_t open = gloss.rfind('(', close);
    if (open == std::string::npos) return;
    std::string inside = gloss.substr(open + 1, close - open - 1);
    if (inside.find_first_of("0123456789") != std::string::npos) {
      // Here living means that the gloss gives no year of death. PersonFault words it that way.
      if (inside.find("born") != std::string::npos) {
        p.living = true;
        return;
      }
      // Blanks and question marks at the end are dropped before the test for an open range, so
      // "1905-?" is read like "1905-".
      std::string t = inside;
      while (!t.empty() && (t.back() == ' ' || t.back() == '?')) t.pop_back();
      if (!t.empty() && t.back() == '-') {
        p.living = true;
        return;
      }
      if (inside.find("BC") != std::string::npos) {
        p.died = -1;  // before the common era
        return;
      }
      // The last run of digits is the year of death: in "1835-1910" the scan starts at the final 0
      // and goes back to the hyphen, giving 1910. "died 1250" gives 1250 in the same way.
      size_t k = inside.find_last_of("0123456789");
      size_t j = k;
      while (j > 0 && std::isdigit(static_cast<unsigned char>(inside[j - 1]))) --j;
      p.died = std::atoi(inside.substr(j, k - j + 1).c_str());
      return;
    }
    if (open == 0) return;
    // The search goes on in front of this bracket, so the scan moves towards the start and ends.
    close = open;
  }
}

bool InitialMatches(const std::string& given, const std::string& lemmaWord) {
  // The order of the arguments matters: the initial may stand in the given name, not in the lemma.
  // "B." matches "Bertrand", but "Bertrand" does not match "B.". Letter case has to agree.
  if (given == lemmaWord) return true;
  // "B." stands for any given name starting with B.
  return given.size() == 2 && given[1] == '.' && !lemmaWord.empty() && lemmaWord[0] == given[0];
}

}  // namespace

// Reads the noun data of WordNet line by line and keeps the named individuals among its persons.
// Lines that do not have the expected shape are skipped without a report. Two lookups are filled
// along the way, by full name and by last word, and Match depends on both.
People People::FromWordNet(std::string_view dataNoun) {
  People out;
  for (std::string_view line : LinesOf(dataNoun)) {
    // The licence text at the head of the data is indented, so a leading blank marks a line
    // without a record.
    if (line.size() < 20 || line[0] == ' ') continue;
    size_t bar = line.find(" | ");
    if (bar == std::string_view::npos) continue;
    std::vector<std::string> f = BlankTokens(line.substr(0, bar));
    // offset lex_filenum ss_type w_cnt (word lex_id)... p_cnt (pointer)...: noun.person is file 18, and an instance
    // pointer "@i" marks a named individual.
    if (f.size() < 6 || f[1] != "18" || f[2] != "n") continue;
    bool instance = false;
    for (const std::string& t : f) instance = instance || t == "@i";
    if (!instance) continue;
    // The word count is written in hexadecimal: "0a" means ten names. Each name takes two fields,
    // the word and its lex_id, so name k is field 4 + 2k, and the size test below keeps that index
    // inside the line.
    size_t count = std::strtoul(f[3].c_str(), nullptr, 16);
    if (f.size() < 4 + 2 * count) continue;
    Person p;
    for (size_t k = 0; k < count; ++k) {
      std::string name = f[4 + 2 * k];
      for (char& c : name)
        if (c == '_') c = ' ';
      p.names.push_back(name);
    }
    std::string gloss(line.substr(bar + 3));
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r')) gloss.pop_back();
    p.gloss = gloss;
    ReadDates(gloss, p);
    p.english = EnglishSpeaking(FirstNationality(gloss));
    // Tells a gloss that names no people from one that names a people of another language. In both
    // cases english is false.
    p.nationless = FirstNationality(gloss).empty();
    // The index is the person's position in persons_, set before the person is moved in. Both
    // lookups, and the person number of a quote, refer to it, so the order of the list must not
    // change later.
    p.index = out.persons_.size();
    for (const std::string& name : p.names) {
      std::vector<size_t>& at = out.byName_[Common::Lower(name)];
      // Two lemmas of a person can give the same key, for instance when they share a surname.
      // Persons are added in rising order, so a repeat can stand just at the end of the list, and
      // looking at its last element is enough.
      if (at.empty() || at.back() != p.index) at.push_back(p.index);
      std::vector<std::string> words = BlankTokens(name);
      // Names of one word stay out of the surname lookup; Match finds them by full name.
      if (words.size() >= 2) {
        std::vector<size_t>& by = out.bySurname_[Common::Lower(words.back())];
        if (by.empty() || by.back() != p.index) by.push_back(p.index);
      }
    }
    out.persons_.push_back(std::move(p));
  }
  return out;
}

// An exact name, apart from letter case, ends the search; initials are tried when there is none.
// The pointers lead into persons_ and hold as long as this object lives and its list is unchanged.
std::vector<const Person*> People::Match(const std::string& name) const {
  std::vector<const Person*> out;
  if (auto it = byName_.find(Common::Lower(name)); it != byName_.end()) {
    for (size_t k : it->second) out.push_back(&persons_[k]);
    return out;
  }
  std::vector<std::string> words = BlankTokens(name);
  if (words.size() < 2) return out;
  auto it = bySurname_.find(Common::Lower(words.back()));
  if (it == bySurname_.end()) return out;
  for (size_t k : it->second) {
    const Person& p = persons_[k];
    bool matches = false;
    for (const std::string& lemma : p.names) {
      std::vector<std::string> lw = BlankTokens(lemma);
      // The number of words must agree. "B. Russell" matches the lemma "Bertrand Russell" but not
      // one that spells out further given names.
      if (lw.size() != words.size() || Common::Lower(lw.back()) != Common::Lower(words.back())) continue;
      bool all = true;
      // Compares the given names in pairs and leaves out the last word, which has just been
      // compared without regard to case.
      for (size_t j = 0; j + 1 < words.size(); ++j) all = all && InitialMatches(words[j], lw[j]);
      matches = matches || all;
    }
    if (matches) out.push_back(&p);
  }
  return out;
}

// Reduces an attribution line to the bare name: "-- Mark Twain, in a letter" becomes "Mark Twain".
// The steps build on each other: the cut comes before the trimming of the end, and the corrections
// need the trimmed name.
std::string AttributionName(const std::string& attribution) {
  std::string a = attribution;
  size_t k = 0;
  while (k < a.size() && (a[k] == ' ' || a[k] == '\t' || a[k] == '-')) ++k;
  a = a.substr(k);
  // The earliest of these marks or words ends the name. An attribution that opens with a quotation
  // mark names a title first, is cut to nothing, and JudgeAuthor reports it as having no name.
  size_t cut = a.find_first_of(",([:;\"");
  for (const char* word : {" in ", " on ", " to ", " about ", " quoting ", " from ", " as ", " at ", " when ",
                           " writing ", " speaking ", " upon ", " after ", " before ", " describing "}) {
    size_t at = a.find(word);
    // While no mark has been found, cut is npos, the largest value, so the first word found
    // replaces it.
    if (at != std::string::npos && at < cut) cut = at;
  }
  a = a.substr(0, cut == std::string::npos ? a.size() : cut);
  a = CollapseBlanks(a);
  while (!a.empty() && (a.back() == ' ' || a.back() == '.' || a.back() == '\'')) {
    // A full stop ends the line, unless it closes an initial ("Holmes Jr.").
    if (a.back() == '.' && a.size() >= 3 && a[a.size() - 3] == ' ') break;
    if (a.back() == '.' && a.size() >= 3 && a.compare(a.size() - 3, 3, "Jr.") == 0) break;
    a.pop_back();
  }
  if (a.rfind("Wm. ", 0) == 0) a = "William " + a.substr(4);
  // Looked up last and compared exactly, so the keys have to be written as the steps above leave a
  // name.
  static const std::map<std::string, std::string> kMisspelt{
      {"Lewis Carrol", "Lewis Carroll"}, {"Wm Shakespeare", "William Shakespeare"},
      {"Shakespear", "Shakespeare"},     {"Oscar Wilde.", "Oscar Wilde"}};
  if (auto it = kMisspelt.find(a); it != kMisspelt.end()) a = it->second;
  return a;
}

namespace {
// Persons whom WordNet calls English but who wrote in Latin.
bool WroteInLatin(const Person& p) {
  for (const std::string& n : p.names)
    if (n == "Occam" || n == "Roger Bacon" || n == "Bede" || n == "Duns Scotus" || n == "Alcuin") return true;
  return false;
}
}  // namespace

// Returns the first reason against the person, or "" if there is none. At least one name is
// needed, since the message quotes the first.
std::string PersonFault(const Person& p) {
  const std::string who = "\"" + p.names.front() + "\"";
  // An unset year and an open range are treated alike, and the marker -1 of ReadDates is sorted
  // out before the year is compared. Death in 1929 passes, death in 1930 does not.
  if (p.living || p.died == 0) return who + " has no year of death";
  if (p.died < 0) return who + " died before the common era";
  if (p.died >= 1930) return who + " died in " + std::to_string(p.died);
  if (!p.english) return who + " is not of an English-speaking people";
  if (WroteInLatin(p)) return who + " wrote in Latin";
  return "";
}

namespace {
// The person's first lemma of several words without a title, or "".
std::string UntitledName(const Person& p) {
  static const std::set<std::string> titles{"President", "Sir", "Dr.", "Saint", "St.", "Lord", "Lady",
                                            "Baron", "Reverend", "King", "Queen", "1st", "First"};
  // Takes the first name of two or more words that does not open with a title. With "Sir Walter
  // Scott" and "Walter Scott" the second is returned. Titles are compared as written, so "Dr."
  // needs its full stop.
  for (const std::string& name : p.names) {
    std::vector<std::string> w = BlankTokens(name);
    if (w.size() >= 2 && !titles.count(w.front())) return name;
  }
  return "";
}
}  // namespace

// Falls back on the first name of the list when each of them is a single word or opens with a
// title. A person without names gives "".
std::string FullName(const Person& p) {
  std::string name = UntitledName(p);
  return !name.empty() || p.names.empty() ? name : p.names.front();
}

// Turns an attribution into a name and a verdict on it. When ok is false, reason says why; when it
// is true, person may still be null, because a name can fit several persons who all pass.
AuthorVerdict JudgeAuthor(const People& people, const std::string& attribution) {
  AuthorVerdict v;
  v.name = AttributionName(attribution);
  if (v.name.empty()) {
    v.reason = "no name";
    return v;
  }
  // Names the fortune files give to characters of comic strips and television, not to the person WordNet knows.
  static const std::set<std::string> kCharacters{"Garfield", "Lister"};
  if (kCharacters.count(v.name)) {
    v.reason = "\"" + v.name + "\" is a character's name in the fortune files";
    return v;
  }
  std::vector<const Person*> match = people.Match(v.name);
  if (match.empty()) {
    v.reason = "\"" + v.name + "\" is no person of WordNet";
    return v;
  }
  // A single word that fits several persons is refused outright, since a surname alone does not
  // say who is meant.
  if (match.size() > 1 && BlankTokens(v.name).size() < 2) {
    v.reason = "\"" + v.name + "\" alone stands for " + std::to_string(match.size()) + " persons";
    return v;
  }
  // With a fuller name shared by several persons, one fault among them refuses the attribution,
  // because it cannot be told which of them is quoted.
  for (const Person* p : match) {
    v.reason = PersonFault(*p);
    if (!v.reason.empty()) {
      if (match.size() > 1) v.reason += " (one of " + std::to_string(match.size()) + " persons of that name)";
      return v;
    }
  }
  v.ok = true;
  // With several matches the person stays null. FortuneQuotes then stores -1, and UnifyAuthorNames
  // leaves the name as it is.
  if (match.size() == 1) v.person = match.front();
  return v;
}

// --- The fortune files ---

bool FortuneFileLeftOut(const std::string& file) {
  // Drugs and drink, and jokes at peoples' expense.
  static const std::set<std::string> files{"drugs", "ethnic"};
  // FortuneQuotes reads whatever file it is handed, so the caller has to ask this beforehand.
  return files.count(file) > 0;
}

namespace {

// The one subject of a fortune file, or "" for a file of many.
std::string FileSubject(const std::string& file) {
  // A replacement for quotes in which VerseTopic finds no keyword. A file that is not listed gives
  // "", and the quote gets the general topic.
  static const std::map<std::string, std::string> subjects{
      {"education", "Education"}, {"food", "Food"},       {"kids", "Children"},     {"law", "Law"},
      {"literature", "Books"},    {"love", "Love"},       {"medicine", "Health"},   {"pets", "Animals"},
      {"politics", "Politics"},   {"science", "Science"}, {"songs-poems", "Poetry"}, {"sports", "Sport"},
      {"wisdom", "Wisdom"},       {"work", "Work"},       {"definitions", "Words"}, {"art", "Art"}};
  auto it = subjects.find(file);
  return it == subjects.end() ? "" : it->second;
}

bool AttributionLine(const std::string& line) {
  // Accepts "--", with or without blanks around it, if a capital or a quotation mark follows. A
  // line that goes on in lower case, such as "-- or so", is a dash in the text and no attribution.
  size_t k = 0;
  while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
  if (line.compare(k, 2, "--") != 0) return false;
  k += 2;
  while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
  return k < line.size() && (IsUpper(line[k]) || line[k] == '"');
}

}  // namespace

std::vector<Quote> FortuneQuotes(std::string_view fileText, const std::string& file, const People& people,
                                 size_t maxLength, std::vector<AuthorVerdict>* verdicts) {
  std::vector<Quote> out;
  std::vector<std::string> lines = SplitLines(fileText);
  std::vector<std::string> fortune;
  int number = 0;
  auto finish = [&]() {
    // Counted before the fortune can be refused, so that #N is its place in the file. Counting the
    // accepted ones would shift the ids, and with them the verdicts, whenever a rule changes.
    ++number;
    // The attribution is the last line that starts with "--", with only indented lines after it.
    size_t at = fortune.size();
    // Searches upwards from the end. Indented and empty lines may be the rest of a long
    // attribution; the first line that starts at the margin without being one ends the search.
    for (size_t k = fortune.size(); k-- > 0;) {
      if (AttributionLine(fortune[k])) {
        at = k;
        break;
      }
      if (!fortune[k].empty() && fortune[k][0] != ' ' && fortune[k][0] != '\t') break;
    }
    // Without an attribution there is no author, and with one on the first line there is no text.
    if (at == fortune.size() || at == 0) return;
    for (size_t k = 0; k < at; ++k)
      if (AttributionLine(fortune[k])) return;  // several quotes in one fortune
    std::string attribution;
    for (size_t k = at; k < fortune.size(); ++k) attribution += " " + CollapseBlanks(fortune[k]);
    AuthorVerdict verdict = JudgeAuthor(people, attribution);
    // Refused authors are reported as well, so the caller sees why a fortune is missing from the
    // result.
    if (verdicts) verdicts->push_back(verdict);
    if (!verdict.ok) return;
    std::string text;
    for (size_t k = 0; k < at; ++k) {
      std::string more = CollapseBlanks(fortune[k]);
      while (!more.empty() && more.front() == ' ') more.erase(more.begin());
      if (more.empty()) continue;
      bool hyphenated = text.size() >= 2 && text.back() == '-' && IsLetter(text[text.size() - 2]);
      text += text.empty() || hyphenated ? more : " " + more;
    }
    // A quote wholly in quotation marks loses them.
    if (text.size() > 2 && text.front() == '"' && text.back() == '"' &&
        std::count(text.begin(), text.end(), '"') == 2)
      text = text.substr(1, text.size() - 2);
    if (text.empty()) return;
    // A text that fits is kept as it stands, even if it ends inside a sentence. A longer one is
    // reduced to closed sentences, and nothing may be left.
    if (text.size() > maxLength) text = LeadingRun(Sentences(text), maxLength);
    if (text.empty()) return;
    Quote q;
    q.text = text;
    // The name as this fortune gives it. UnifyAuthorNames may replace it once the quotes of a
    // person are together.
    q.author = verdict.name;
    q.topic = VerseTopic("", text);
    if (q.topic.empty()) q.topic = FileSubject(file);
    if (q.topic.empty()) q.topic = "Wit";
    q.package = kFortuneSource;
    q.place = "/usr/share/games/fortunes/" + file + ", #" + std::to_string(number);
    q.tier = 0;
    q.id = CandidateId(q.package, q.place);
    q.person = verdict.person ? static_cast<int>(verdict.person->index) : -1;
    out.push_back(std::move(q));
  };
  for (const std::string& line : lines) {
    // A line holding a single percent sign closes a fortune. Two in a row close an empty one,
    // which still takes a number.
    if (line == "%") {
      finish();
      fortune.clear();
    } else {
      fortune.push_back(line);
    }
  }
  if (!fortune.empty()) {
    // The last fortune may lack its closing line. Empty lines at the end of the file do not count
    // as one.
    bool blank = std::all_of(fortune.begin(), fortune.end(), [](const std::string& l) { return l.empty(); });
    if (!blank) finish();
  }
  return out;
}

// Gives the quotes of a person one spelling of the name. It counts the usable spellings in a first
// loop and rewrites in a second, so the counts are not touched by the changes. The persons must be
// the same list from which the quotes got their numbers.
void UnifyAuthorNames(std::vector<Quote>& quotes, const People& persons) {
  // Only a name the person has in WordNet counts ("Artemus Ward", not the "A. Ward" matched by its initial), and
  // of one word only a pen name ("Saki"), not the surname that heads the synset ("Shakespeare").
  std::map<int, std::map<std::string, int>> used;
  for (const Quote& q : quotes) {
    if (q.person < 0 || static_cast<size_t>(q.person) >= persons.size()) continue;
    const Person& p = persons[static_cast<size_t>(q.person)];
    // A single word that equals the person's first name in the list, letter case aside, is not
    // counted, so a common bare surname cannot win over a full name.
    if (BlankTokens(q.author).size() < 2 && Common::Lower(q.author) == Common::Lower(p.names.front())) continue;
    if (std::any_of(p.names.begin(), p.names.end(),
                    [&](const std::string& n) { return Common::Lower(n) == Common::Lower(q.author); }))
      ++used[q.person][q.author];
  }
  for (Quote& q : quotes) {
    int person = q.person;
    if (person < 0 || static_cast<size_t>(person) >= persons.size()) continue;
    std::string best;
    int bestCount = 0;
    for (const auto& [name, n] : used[person])
      if (n > bestCount) {
        best = name;
        bestCount = n;
      }
    // No usable spelling was counted: the person's first full name without a title takes its
    // place. If there is none either, the author stays as it is.
    if (best.empty()) {
      const Person& p = persons[static_cast<size_t>(person)];
      best = UntitledName(p);
    }
    if (!best.empty()) q.author = best;
  }
}

// --- Near-duplicates ---

std::vector<std::string> WordSet(const std::string& text) {
  // Collects the distinct words in lower case. The result is sorted because it comes out of a set,
  // and NearDuplicate needs that order.
  std::set<std::string> words;
  std::string run;
  for (size_t k = 0; k <= text.size(); ++k) {
    char c = k < text.size() ? text[k] : ' ';
    // An apostrophe belongs to a word when letters stand on both sides: "don't" is one word, while
    // quotation marks around a word fall away. The step past the end closes the last word.
    if (IsLetter(c) || (c == '\'' && !run.empty() && k + 1 < text.size() && IsLetter(text[k + 1]))) {
      run.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    } else {
      if (!run.empty()) words.insert(run);
      run.clear();
    }
  }
  return {words.begin(), words.end()};
}

// Both lists must be sorted and free of repeats, as WordSet returns them. They are walked side by
// side, so one pass finds the shared words. An empty list is a duplicate of nothing.
bool NearDuplicate(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.empty() || b.empty()) return false;
  size_t shared = 0;
  for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] == b[j]) {
      ++shared;
      ++i;
      ++j;
    } else if (a[i] < b[j]) {
      ++i;
    } else {
      ++j;
    }
  }
  size_t fewer = std::min(a.size(), b.size());
  size_t together = a.size() + b.size() - shared;
  // Shared words must make up 70 percent of the shorter list and half of the two lists together.
  // Two lists of 10 with 7 in common pass, 70 against 70 and 14 against 13. Five words wholly
  // inside a list of 12 fail the second test, 10 against 12.
  return shared * 10 >= fewer * 7 && shared * 2 >= together;
}

// --- Packs ---

PackCut CutPacks(const std::vector<const Quote*>& others, const std::vector<const Quote*>& verses, size_t packs,
                 size_t perPack, size_t maxVerses, const std::function<bool(const Quote&, size_t pack)>& makes) {
  // Draws as many quotes as the packs need, lays them out by length, and repeats this after each
  // change until a round passes without one. Both inputs are taken from the front, so they should
  // come in order of preference. A quote once left out is not drawn again.
  PackCut cut;
  const size_t need = packs * perPack;
  std::set<const Quote*> isVerse(verses.begin(), verses.end());
  // Remembers the answer of makes for a quote in a pack. Later rounds ask for many of the same
  // pairs again, and the function may be costly.
  std::map<std::pair<const Quote*, size_t>, bool> tried;
  auto make = [&](const Quote* q, size_t pack) {
    auto key = std::make_pair(q, pack);
    auto it = tried.find(key);
    if (it == tried.end()) it = tried.emplace(key, makes(*q, pack)).first;
    return it->second;
  };
  std::vector<const Quote*> chosen;                 // in the packs their length gives them
  std::vector<std::vector<const Quote*>> pinned(packs);  // in an earlier pack than their length gives them
  size_t nextOther = 0, nextVerse = 0, verseCount = 0, pinnedCount = 0;
  auto spares = [&] {
    // How many quotes can still be drawn. Verses count as far as both their supply and the limit
    // on verses allow.
    return (others.size() - nextOther) + std::min(maxVerses - verseCount, verses.size() - nextVerse);
  };
  auto byLength = [](const Quote* a, const Quote* b) {
    // Equal lengths are ordered by id, which makes the outcome the same from run to run.
    return a->text.size() != b->text.size() ? a->text.size() < b->text.size() : a->id < b->id;
  };
  for (;;) {
    while (chosen.size() + pinnedCount < need) {
      // Verses are drawn when the other quotes have run out, and up to their limit.
      if (nextOther < others.size()) {
        chosen.push_back(others[nextOther++]);
      } else if (verseCount < maxVerses && nextVerse < verses.size()) {
        chosen.push_back(verses[nextVerse++]);
        ++verseCount;
      } else {
        break;
      }
    }
    if (chosen.size() + pinnedCount < need) {
      // With too few quotes the result carries a fault and no packs. The caller has to look at the
      // fault first.
      cut.fault = "only " + std::to_string(chosen.size() + pinnedCount) + " kept quotes make levels (" +
                  std::to_string(verseCount) + " of them verses, at most " + std::to_string(maxVerses) +
                  "), and the packs need " + std::to_string(need);
      return cut;
    }
    // Each quote in the pack its place in length gives it, after the quotes pinned to each pack. One that makes no
    // level there is left out while other kept quotes can be drawn in; once none can, or when it is its author's
    // last, it goes to the nearest pack before that it makes a level in (more letters given there), else it is left
    // out. Then the cut is made again. A pack keeps a place for a quote of its own length, so that no pack's
    // shortest quote is shorter than the shortest of a pack before it.
    std::sort(chosen.begin(), chosen.end(), byLength);
    std::vector<size_t> packOf;
    // Lists the pack of each open place. With packs of 4 and one quote pinned to pack 0 it begins
    // 0, 0, 0, 1. Chosen and pinned quotes add up to the need at this point, so packOf is as long
    // as chosen.
    for (size_t p = 0; p < packs; ++p) packOf.insert(packOf.end(), perPack - pinned[p].size(), p);
    std::vector<const Quote*> made;
    size_t left = spares();
    // Counted anew in each round, since quotes have been drawn and dropped since the last.
    std::map<std::string, int> quotesOf;  // by author (a verse's book), of the quotes chosen or pinned
    for (const Quote* q : chosen) ++quotesOf[AuthorOfLine(q->author, q->package)];
    for (const auto& pack : pinned)
      for (const Quote* q : pack) ++quotesOf[AuthorOfLine(q->author, q->package)];
    for (size_t k = 0; k < chosen.size(); ++k) {
      const Quote* q = chosen[k];
      if (make(q, packOf[k])) {
        made.push_back(q);
        continue;
      }
      // An author's last quote is moved rather than left out, so that the levels keep every author they can.
      int& ofAuthor = quotesOf[AuthorOfLine(q->author, q->package)];
      size_t to = packs;
      // Searches from the pack before towards the first, so the quote moves as little as possible.
      // The test on size keeps one place of the pack free of pinned quotes; with perPack 1 nothing
      // can be pinned.
      if (left == 0 || ofAuthor == 1)
        for (size_t p = packOf[k]; p-- > 0;)
          if (pinned[p].size() + 1 < perPack && make(q, p)) {
            to = p;
            break;
          }
      if (to < packs) {
        // Pinning shifts the others in the next round. With two packs of 3, a quote pinned from
        // pack 1 to pack 0 leaves two open places there, so the third shortest of the rest slides
        // into pack 1 and is tested for it.
        pinned[to].push_back(q);
        ++pinnedCount;
        ++cut.moved;
        continue;
      }
      ++cut.leftOut;
      // Lowered at once, so that the author's next quote in this same round may already count as
      // the last one.
      --ofAuthor;
      // Each quote left out uses up one spare. When they are gone, the remaining quotes of the
      // round are moved where possible.
      left -= left > 0 ? 1 : 0;
      // Dropping a verse frees its place under the limit, so another may be drawn.
      if (isVerse.count(q)) --verseCount;
    }
    // Nothing was moved or left out, so each quote makes a level where it stands. Otherwise a
    // quote was dropped or pinned, of which there can be finitely many, so the loop ends.
    if (made.size() == chosen.size()) break;
    chosen = std::move(made);
  }
  cut.verses = static_cast<int>(verseCount);
  cut.packs.assign(packs, {});
  std::sort(chosen.begin(), chosen.end(), byLength);
  size_t k = 0;
  for (size_t p = 0; p < packs; ++p) {
    std::vector<const Quote*>& pack = cut.packs[p];
    pack = pinned[p];
    // Hands out the chosen quotes from the shortest on, in the same layout that the last round
    // tested. The pinned ones are then sorted in among them.
    for (size_t n = pinned[p].size(); n < perPack; ++n) pack.push_back(chosen[k++]);
    std::sort(pack.begin(), pack.end(), byLength);
  }
  return cut;
}

// --- The review ---

bool Review::Keeps(const std::string& id) const {
  // An id without a verdict is not kept, just like a rejected one.
  auto it = verdicts.find(id);
  return it != verdicts.end() && it->second;
}

namespace {

// A review line read: its id and verdict, the topic a keep gives the level, or why the line reads as no verdict.
struct ReviewLine {
  // The id is set even when the line is faulty; callers must look at fault before they use the
  // verdict.
  std::string id;
  bool keep = false;
  std::string topic;
  std::string fault;
};

// Expects a line with its blanks collapsed and none at the front. It keeps no record of other
// lines, so repeated ids are left to the callers.
ReviewLine ReadReviewLine(const std::string& line) {
  ReviewLine r;
  size_t blank = line.find(' ');
  r.id = line.substr(0, blank);
  std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
  // The note's mark is searched behind the id, because an id may hold one itself:
  // "fortunes:wisdom#12 keep" has no note.
  size_t hash = rest.find('#');
  std::string verdict = rest.substr(0, hash == std::string::npos ? rest.size() : hash);
  while (!verdict.empty() && verdict.back() == ' ') verdict.pop_back();
  std::string note = hash == std::string::npos ? "" : rest.substr(hash + 1);
  while (!note.empty() && note.front() == ' ') note.erase(note.begin());
  if (verdict == "keep") {
    r.keep = true;
    // "ID keep # topic: Joy": the level's topic in place of the candidate's.
    if (note.rfind("topic:", 0) == 0) {
      // Other notes on a keep are allowed and ignored. One that announces a topic must name it, or
      // the line is a fault.
      r.topic = note.substr(6);
      while (!r.topic.empty() && r.topic.front() == ' ') r.topic.erase(r.topic.begin());
      if (r.topic.empty()) r.fault = "\"# topic:\" names no topic";
    }
  } else if (verdict == "reject") {
    // A rejection without a reason is refused as a line, and the callers then record no verdict
    // for its id.
    if (note.empty()) r.fault = "a reject needs \"# reason\"";
  } else {
    r.fault = "\"" + line + "\" is not \"ID keep\", \"ID keep # topic: TOPIC\" or \"ID reject # reason\"";
  }
  return r;
}

}  // namespace

// Reads the verdicts for a set of candidates and goes on after a faulty line, so that one run
// reports the faults together. Line numbers count empty lines and comments too, to agree with an
// editor.
Review ParseReview(std::string_view text) {
  Review r;
  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++number;
    std::string line = CollapseBlanks(raw);
    while (!line.empty() && line.front() == ' ') line.erase(line.begin());
    if (line.empty()) continue;
    if (line[0] == '#') {
      // A comment line with this word in it, in whatever case, marks the verdicts as not final.
      if (Common::Lower(line).find("provisional") != std::string::npos) r.provisional = true;
      continue;
    }
    std::string at = "line " + std::to_string(number) + ": ";
    ReviewLine v = ReadReviewLine(line);
    if (!v.fault.empty()) {
      r.faults.push_back(at + v.fault);
      continue;
    }
    // The first verdict for an id stands, and a second one is reported even if it agrees. The
    // topic is stored after this test, so a repeated line cannot change it either.
    if (!r.verdicts.emplace(v.id, v.keep).second) {
      r.faults.push_back(at + "a second verdict for " + v.id);
      continue;
    }
    if (!v.topic.empty()) r.topics[v.id] = v.topic;
  }
  return r;
}

// The topic written behind a keep goes before the one the candidate brought along.
std::string Review::TopicOf(const std::string& id, const std::string& topic) const {
  auto it = topics.find(id);
  return it == topics.end() ? topic : it->second;
}

// Joins several verdict files into one line per id and remembers which file it came from. The
// lines are kept whole, with their notes, after the blanks are collapsed. Faulty lines are
// reported with file and number and change nothing.
MergedVerdicts MergeVerdicts(const std::vector<VerdictFile>& files) {
  MergedVerdicts m;
  // The plain files first, in order, then the re-readings in theirs: a re-reading replaces what came before it.
  for (int pass = 0; pass < 2; ++pass)
    for (const VerdictFile& file : files) {
      // The first pass takes the plain files and the second the replacing ones, so it does not
      // matter how the two kinds are mixed in the list.
      if (file.replaces != (pass == 1)) continue;
      std::set<std::string> inFile;
      int number = 0;
      for (const std::string& raw : SplitLines(file.text)) {
        ++number;
        std::string line = CollapseBlanks(raw);
        while (!line.empty() && line.front() == ' ') line.erase(line.begin());
        if (line.empty() || line[0] == '#') continue;
        std::string at = file.name + ": line " + std::to_string(number) + ": ";
        ReviewLine v = ReadReviewLine(line);
        if (!v.fault.empty()) {
          m.faults.push_back(at + v.fault);
          continue;
        }
        // Needed for replacing files above all: without it a second line for an id in one file
        // would overwrite the first without a message.
        if (!inFile.insert(v.id).second) {
          m.faults.push_back(at + "a second verdict for " + v.id + " in one file");
          continue;
        }
        // The first verdict for an id is stored, whichever kind of file it comes from. A replacing
        // file may thus bring new ids, and these do not count as replaced.
        auto [it, fresh] = m.lines.emplace(v.id, line);
        if (fresh) {
          m.from[v.id] = file.name;
          continue;
        }
        // Two plain files may not judge the same id. The first verdict stays and the message names
        // its file.
        if (!file.replaces) {
          m.faults.push_back(at + "a second verdict for " + v.id + " (first in " + m.from[v.id] + ")");
          continue;
        }
        // If one file says "ID keep" and a replacing file "ID reject # reason", the second line is
        // stored, its file is named as the source, and replaced rises by one.
        it->second = line;
        m.from[v.id] = file.name;
        ++m.replaced;
      }
    }
  return m;
}

}  // namespace quotescg
