// Where the cryptogram's quotes come from and which of them a level may hold: the definitions of the Devil's
// Dictionary (package dict-devil), the whole verses of the King James Bible (package bible-kjv-text, read through
// the bible program of package bible-kjv), the attributed quotes of the fortune files (packages fortunes and
// fortunes-min) and the citations of Webster's 1913 dictionary (package dict-gcide) whose author wrote in English
// and died before 1930 by WordNet's dates; sentence splitting, the quote
// rules (characters, lengths, balance, the block list, the passages left out), topics, near-duplicates, the
// candidate ids and the review file that says which candidates a level may hold.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace words {
class BlockList;
}

namespace quotescg {

struct Quote {
  std::string text;
  std::string author;   // "Ambrose Bierce", or the verse: "Proverbs 15:1"
  std::string topic;    // the headword, or a word for what the verse is about
  std::string package;  // the Debian package the text comes from
  std::string place;    // where in it: the entry's headword, or the verse
  int tier = 0;         // 0 first: the dictionary, the fortunes, Proverbs and Ecclesiastes; 1 Psalms; 2 Job and the
                        // teaching of the prophets, gospels and letters; 3 the other books
  std::string id;       // the candidate's id in the review file (CandidateId of package and place)
  int person = -1;      // a fortune author's index among People's persons; -1 when none or several
};

// The source names a level's line 3 starts with ("source: <package>, <place>").
inline constexpr const char* kDevilSource = "dict-devil";
inline constexpr const char* kBibleSource = "bible-kjv-text";
inline constexpr const char* kFortuneSource = "fortunes";
inline constexpr const char* kGcideSource = "dict-gcide";

// The id of a candidate, one token: "devil:REASON", "devil:REASON#2" (the second entry of that headword),
// "kjv:Proverbs_15:1", "fortunes:literature#12", "gcide:Abandon#2" (the headword's second citation). Empty for a package or place of no known shape.
std::string CandidateId(const std::string& package, const std::string& place);
// The package and place of a level's source line "source: <package>, <place>"; false when it has not that shape.
bool ParseSourceLine(const std::string& line, std::string& package, std::string& place);
// The author a level's author line stands for in the author count: a verse ("Proverbs 15:1") counts as its book
// ("Proverbs"), every other author line as itself.
std::string AuthorOfLine(const std::string& authorLine, const std::string& package);

// The sentences of a text, in order: pieces ending in '.', '?' or '!' (and a closing quote or bracket) before a
// blank or the end, not after an abbreviation or an initial. rest receives what follows the last sentence.
std::vector<std::string> Sentences(std::string_view text, std::string* rest = nullptr);

// The dictionary's entries ("HEADWORD, n.  Definition ...", as the dictd text of dict-devil has them): for each,
// the longest run of whole sentences from the start of its definition that keeps to maxLength characters.
std::vector<Quote> DevilQuotes(std::string_view dictText, size_t maxLength);
// The output of "bible -l N Gen1:1-Rev22:21" (chapter lines "Book C", verse lines "  V text"): every whole verse
// of at most maxLength characters that begins a sentence and ends one (the verse after it does not run on), outside
// the passages left out (PassageFault). Its topic is VerseTopic's, empty when the verse names none.
std::vector<Quote> KjvQuotes(std::string_view bibleText, size_t maxLength);
// Why a verse may not be a level whatever its words (empty when it may): a book or passage that is sexual,
// violent or cursing, a genealogy, census, law code or inventory, or a verse that reads as disparaging a group.
std::string PassageFault(const std::string& book, int chapter, int verse);

// --- The fortune files ---

// A person of WordNet: an instance synset of noun.person, with the dates of its gloss.
struct Person {
  std::vector<std::string> names;  // the synset's lemmas, blanks for '_': "Clemens", "Mark Twain", ...
  std::string gloss;
  int died = 0;         // the last year of the gloss's dates, 0 when it gives none
  bool living = false;  // "(born 1930)", "(1905-)"
  bool english = false; // the first nationality the gloss names is of an English-speaking people
  bool nationless = false;  // the gloss names no nationality at all
  size_t index = 0;     // its place among People's persons
};

// The people of WordNet's data.noun, found by the names an attribution line gives them.
class People {
public:
  static People FromWordNet(std::string_view dataNoun);
  // The persons a name may stand for: those with the name as a lemma (in any case), or, for a name of several
  // words with none such, those with a lemma of the same last word whose other words match the name's one for one
  // (an initial "B." matches "Benjamin"). A surname alone that is no lemma of its own ("Twain") stands for no one.
  std::vector<const Person*> Match(const std::string& name) const;
  size_t size() const { return persons_.size(); }
  const Person& operator[](size_t k) const { return persons_[k]; }

private:
  std::vector<Person> persons_;
  std::map<std::string, std::vector<size_t>> byName_;     // lower-case lemma
  std::map<std::string, std::vector<size_t>> bySurname_;  // lower-case last word of a lemma of several words
};

// The author rule: an attribution names an author who wrote in English and died before 1930, by the dates of the
// person's WordNet gloss. ok when every person the name may stand for keeps to it; name is the name the author
// line shows ("Mark Twain"), reason says why not. A few names that the fortune files give to characters
// ("Garfield") are refused whoever WordNet knows by them, and so is one word that stands for several persons.
struct AuthorVerdict {
  bool ok = false;
  std::string name;
  std::string reason;
  const Person* person = nullptr;  // the one person, or null when the name stands for several
};
// The name of an attribution (from "-- Wm. Shakespeare, Richard III" it is "William Shakespeare"): what comes
// before a comma, bracket, colon or a word such as "in" or "on", "Wm." read as "William", a few misspellings mended.
std::string AttributionName(const std::string& attribution);
AuthorVerdict JudgeAuthor(const People& people, const std::string& attribution);
// Why a person is outside the author rule (empty when inside): no year of death, died before the common era or in
// 1930 or later, not of an English-speaking people, or wrote in Latin.
std::string PersonFault(const Person& p);
// The name an author line shows for a person: its first lemma of several words without a title ("William
// Shakespeare", not "Shakespeare" or "Sir Walter Scott"), else its first lemma.
std::string FullName(const Person& p);

// One fortune file ('%' lines between fortunes), file its name ("literature"): each fortune that ends in one
// attribution line ("-- Author, work", its continuation lines after it) whose author keeps to the rule. The quote is
// the fortune's text before it, its lines joined; one longer than maxLength gives the longest run of whole sentences
// from its start that keeps to it. The place is the fortune's number in the file, from 1; the topic VerseTopic's
// word of the quote, else the file's own subject (none for a file of no single subject).
// verdicts, when given, receives the verdict on every attribution of the file.
std::vector<Quote> FortuneQuotes(std::string_view fileText, const std::string& file, const People& people,
                                 size_t maxLength, std::vector<AuthorVerdict>* verdicts = nullptr);
// The fortune files that give no quotes at all: their whole subject is one a child's puzzle leaves out.
bool FortuneFileLeftOut(const std::string& file);
// The one name for every quote of a person: the lemma its attributions use most (of one word only a pen name, not
// the surname that heads the synset), else its first lemma of several words without a title. Quotes of a name that stands for several persons
// keep the name.
void UnifyAuthorNames(std::vector<Quote>& quotes, const People& people);

// --- Webster's 1913 dictionary (dict-gcide) ---

// A citation of the dictionary: a paragraph of an entry indented deeper than its definitions whose text ends in an
// author mark ("--Shak.", "--Sir W. Scott.", the mark's words may run onto the next line).
struct Citation {
  std::string headword;   // of the entry: the text before the pronunciation ("Abandon")
  int index = 0;          // among the citations of every entry of that headword, from 1
  std::string text;       // the quoted words, lines joined by blanks (a hyphen at a line's end joins the word)
  std::string mark;       // "Sir W. Scott."
  bool webster1913 = false;  // the line after it marks it as the 1913 text ("[1913 Webster]")
};
// Every citation of the dictd text of dict-gcide, in the order of the file.
std::vector<Citation> GcideCitations(std::string_view dictText);

// What an author mark names: the full name of a person (and a word of the gloss that tells that person from a
// namesake), or why the mark names no author.
struct MarkName {
  std::string name;       // "Walter Scott"
  std::string glossWord;  // "poet": of several persons of the name, the one whose gloss holds it
  bool english = false;   // wrote in English, though the person's gloss names no people ("Dryden")
  std::string refused;    // "scripture", "Middle English", "a work, not a person", "two authors", ...
};
// A mark read through the table of the dictionary's abbreviations ("Shak." is William Shakespeare, "Jer. Taylor."
// Jeremy Taylor); any other mark is its own name without titles ("Bp.", "Sir", "Dr.") and its last full stop. A
// reference to scripture ("Gen. iii. 16.", "Ps.", "Matt."), a writer of Middle English (Chaucer, Gower, Wyclif,
// Piers Plowman, Mandeville ...), a work or periodical ("Spectator.", "Hudibras.") and a mark of two authors are
// refused, as are one surname alone and a woman's title ("Mrs.", "Lady") that the table does not give.
MarkName ReadMark(const std::string& mark);
// The author rule for a mark: it names exactly one person of WordNet (among namesakes, the one the table's gloss
// word picks) who keeps the fortune files' rule (PersonFault), where a gloss that names no people may say
// "Englishman" (or "Scotsman", "Irishman", "Welshman") or the table says that the person wrote in English.
AuthorVerdict JudgeMark(const People& people, const std::string& mark);
// Authors a general player knows by name (William Shakespeare, John Milton, Alexander Pope ...), by any name
// WordNet gives the person: their citations are drawn first.
bool WellKnownAuthor(const Person& person);

// The plain modern words: those of SCOWL's lists up to size 70 and WordNet's lemmas with their regular inflections.
class PlainWords {
public:
  // scowl: the words of the lists (words::LoadScowl (70)); index: the texts of WordNet's index.noun, index.verb,
  // index.adj and index.adv, in that order.
  static PlainWords From(const std::vector<std::string>& scowl, const std::vector<std::string_view>& index);
  // A lower-case word: in SCOWL, a lemma, or a regular inflection of a lemma of the part of speech the ending
  // belongs to (plural -s, -es, -ies, -men; -s, -es, -ed, -ied, -ing of a verb, a doubled last consonant before
  // them; -er, -est, -ier, -iest of an adjective).
  bool Knows(const std::string& word) const;

private:
  std::set<std::string> scowl_;
  std::array<std::set<std::string>, 4> lemmas_;  // noun, verb, adjective, adverb
};
// The first word of a text that is no plain modern word (lower-cased and stripped of punctuation, a possessive
// "'s" left out, each part of a hyphened word alone; "I", "O" and "a" are words), "" when there is none.
std::string UnplainWord(const std::string& text, const PlainWords& words);
// Whether a word is a headword or a regular inflection of it ("abandoned" of "Abandon"), in any case.
bool IsFormOf(const std::string& word, const std::string& headword);

// The quotes of the dictionary: each citation of the 1913 text whose mark keeps to JudgeMark, no longer than
// maxLength (a longer one gives its longest run of whole sentences from its start), with no omission mark (". .")
// or dash ("--") and only plain modern words. The author is the table's name when WordNet gives the person that
// name, else FullName; the topic is the headword when the quote holds it or a form of it, else VerseTopic's word
// (empty when none); the place "/usr/share/dictd/gcide.dict.dz, HEADWORD #N"; the tier 0 for a well-known author's
// sentence of ten words or more, 1 for another author's, 2 and 3 for the shorter ones. refused, when given, counts
// the citations left out by reason; marks receives the verdict on each mark of the 1913 text.
std::vector<Quote> GcideQuotes(std::string_view dictText, const People& people, const PlainWords& words,
                               size_t maxLength, std::map<std::string, int>* refused = nullptr,
                               std::map<std::string, std::pair<int, AuthorVerdict>>* marks = nullptr);
// Gives each quote of a person the name that quotes already named show for that person (the fortune files' name);
// the quotes of other persons keep theirs.
void NameLike(std::vector<Quote>& quotes, const std::vector<Quote>& named, const People& people);

// --- Ranking Webster's citations ---

// What the ranking of citations reads besides the quote: SCOWL's lists of three sizes and WordNet's parts of speech.
class SayingWords {
public:
  // scowl35, scowl50, scowl70: words::LoadScowl of those sizes; index: the texts of WordNet's index.noun,
  // index.verb and index.adj, in that order; verbExc: the text of verb.exc (irregular forms and their verbs).
  static SayingWords From(const std::vector<std::string>& scowl35, const std::vector<std::string>& scowl50,
                          const std::vector<std::string>& scowl70, const std::vector<std::string_view>& index,
                          std::string_view verbExc);
  // A lower-case word or a regular form of one in the lists up to size 35, 50 or 70.
  bool Common(const std::string& w) const;
  bool Usual(const std::string& w) const;
  bool Known(const std::string& w) const;
  // Whether lower-case words hold a finite verb: an auxiliary, an irregular past, a form in -eth, -est, -s, or -ed
  // after a subject, a verb after a subject or a modal, or an imperative at the start.
  bool HasFiniteVerb(const std::vector<std::string>& words) const;

private:
  static int Uses(const std::map<std::string, int>& part, const std::string& w);
  bool Verbish(const std::string& stem) const;  // tagged as a verb at least as often as a noun
  std::set<std::string> common_, usual_, known_;
  std::map<std::string, int> noun_, verb_, adjective_;  // a lemma's tagged senses plus one
  std::map<std::string, std::string> irregular_;        // "went" -> "go"
};
// The log-odds that a reader keeps a citation as a quote, read from its words, its author line and the headword
// it illustrates: the general statement that stands alone scores high; an opening that points outside the line,
// a past-tense narrative, a phrase without a verb, rare words and names, a story-teller's line and a line that
// shows how its headword is used score low.
double SayingOdds(const std::string& text, const std::string& author, const std::string& headword,
                  const SayingWords& words);
// The headword of a Webster's citation, from its place ("/usr/share/dictd/gcide.dict.dz, Abandon #2" gives
// "Abandon"); "" for another source's quote.
std::string GcideHeadword(const Quote& q);
// A word that names nothing a topic could be about: a pronoun, determiner, preposition, conjunction, auxiliary or an
// adverb of place, time or degree ("With", "What", "Upon"), in any case.
bool FunctionWord(const std::string& word);

// --- Near-duplicates ---

// The distinct words of a quote, in lower case.
std::vector<std::string> WordSet(const std::string& text);
// Two quotes share most of their words: of the words of the one with fewer distinct words, at least 70 % are in
// the other, and the words they share are at least half of all their distinct words together.
bool NearDuplicate(const std::vector<std::string>& a, const std::vector<std::string>& b);

// --- Packs ---

// The packs of levels cut from the kept quotes by their length. others (the kept quotes of every source but the
// Bible, in the order they are drawn) come first and verses (in theirs) fill what they leave, at most maxVerses of
// them; the chosen quotes in order of length fill the packs, perPack each, the shortest pack first. makes (quote,
// pack) says whether a quote makes a level in that pack (its share of given letters, its layout). One that does
// not is left out and the next quote drawn in while kept quotes are left to draw; once none are, or when it is its
// author's last quote (a verse's book's), it goes to the nearest pack before that it makes a level in (moved:
// longer than that pack's others), else it is left out. The packs are cut again after each change, until every
// one is full.
struct PackCut {
  std::vector<std::vector<const Quote*>> packs;  // each in order of length; empty when fault is set
  int verses = 0;
  int leftOut = 0;    // quotes that made no level in the pack their length gave them, nor one before it
  int moved = 0;      // quotes in a pack before the one their length gave them
  std::string fault;  // why the kept quotes cannot fill the packs
};
PackCut CutPacks(const std::vector<const Quote*>& others, const std::vector<const Quote*>& verses, size_t packs,
                 size_t perPack, size_t maxVerses, const std::function<bool(const Quote&, size_t pack)>& makes);

// --- The review ---

// The review file: one line a candidate id, then "keep", "keep # topic: TOPIC" (the level shows TOPIC in place of
// the candidate's topic) or "reject # reason"; '#' lines and blank lines are comments. verdicts maps an id to true
// (keep) or false; faults gets one line per malformed or repeated line.
struct Review {
  std::map<std::string, bool> verdicts;
  std::map<std::string, std::string> topics;  // a kept id's topic as the reader gave it
  std::vector<std::string> faults;
  bool provisional = false;  // a comment line holds "provisional"
  bool Keeps(const std::string& id) const;
  // The topic a level of the id shows: the reader's, else the candidate's own.
  std::string TopicOf(const std::string& id, const std::string& topic) const;
};
Review ParseReview(std::string_view text);

// One file of readers' verdicts, in the review file's line format. A re-reading (replaces) gives verdicts that
// replace those of the other files for the same ids.
struct VerdictFile {
  std::string name;
  std::string text;
  bool replaces = false;
};
// The verdicts of several files: those of the plain files, in order, each id once among them; then the
// re-readings, in order, each replacing the verdict before it.
struct MergedVerdicts {
  std::map<std::string, std::string> lines;  // id -> its verdict line as the file has it
  std::map<std::string, std::string> from;   // id -> the file its verdict line comes from
  int replaced = 0;                          // verdicts a re-reading replaced
  std::vector<std::string> faults;           // "FILE: line N: ..." for a malformed or repeated line
};
MergedVerdicts MergeVerdicts(const std::vector<VerdictFile>& files);

// Why a quote may not be a level (empty when it may): its characters (printable ASCII without '_', '/' and
// brackets other than round ones), blanks (none at either end or doubled), an omission mark ("..."), length
// (20 to 150), words (at most 16
// characters, so the board's first width holds each), all-capital words, unbalanced quotes or brackets, and words
// of the block list in any of their forms. With caseKnown false (a level's quote, whose hidden letters are stored in
// lower case) the tests of capitals are left out.
std::string QuoteFault(const std::string& text, bool caseKnown = true);
// Why a topic may not be shown (empty when it may): a word of it on the block list.
std::string TopicFault(const std::string& topic);
// Why a definition of the dictionary may not be a level (empty when it may): besides the block list, the
// dictionary's own subjects a child's puzzle leaves out, in its text or its headword.
std::string DevilFault(const std::string& text, const std::string& headword);
// The shared block list by meaning (tools/leveltool/blocked-words.txt) that the rules apply besides the hand list
// and the quotes' own words; set once before the rules run, by the generator and the checker.
void UseSharedBlockList(const words::BlockList* list);
// A word of the block lists, or one of its inflections.
bool IsBlockedWord(const std::string& word);
// The topic of a verse or quote: the topic of the first keyword of the table found among its words ("wise" gives
// "Wisdom"), empty when it holds none; book is unused.
std::string VerseTopic(const std::string& book, const std::string& text);
// A headword in title case: "BRIDE-GROOM" gives "Bride-Groom".
std::string TitleCase(const std::string& word);

}  // namespace quotescg
