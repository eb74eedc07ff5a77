// Where the cryptogram's quotes come from and which of them a level may hold: the definitions of the Devil's
// Dictionary (package dict-devil), the whole verses of the King James Bible (package bible-kjv-text, read through
// the bible program of package bible-kjv) and the attributed quotes of the fortune files (packages fortunes and
// fortunes-min) whose author wrote in English and died before 1930 by WordNet's dates; sentence splitting, the quote
// rules (characters, lengths, balance, the block list, the passages left out), topics, near-duplicates, the
// candidate ids and the review file that says which candidates a level may hold.
#pragma once
#include <map>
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

// The id of a candidate, one token: "devil:REASON", "devil:REASON#2" (the second entry of that headword),
// "kjv:Proverbs_15:1", "fortunes:literature#12". Empty for a package or place of no known shape.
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

// --- Near-duplicates ---

// The distinct words of a quote, in lower case.
std::vector<std::string> WordSet(const std::string& text);
// Two quotes share most of their words: of the words of the one with fewer distinct words, at least 70 % are in
// the other, and the words they share are at least half of all their distinct words together.
bool NearDuplicate(const std::vector<std::string>& a, const std::vector<std::string>& b);

// --- The review ---

// The review file: one line a candidate id, then "keep" or "reject # reason"; '#' lines and blank lines are
// comments. verdicts maps an id to true (keep) or false; faults gets one line per malformed or repeated line.
struct Review {
  std::map<std::string, bool> verdicts;
  std::vector<std::string> faults;
  bool provisional = false;  // a comment line holds "provisional"
  bool Keeps(const std::string& id) const;
};
Review ParseReview(std::string_view text);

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
