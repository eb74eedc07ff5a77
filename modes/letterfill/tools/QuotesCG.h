// Where the cryptogram's quotes come from and which of them a level may hold: the definitions of the Devil's
// Dictionary (package dict-devil) and the complete sentences of the King James Bible (package bible-kjv-text, read
// through the bible program of package bible-kjv), both in the public domain; sentence splitting, the quote rules
// (characters, lengths, balance, the block list) and the topic of a verse.
#pragma once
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
  int tier = 0;         // 0 first: the dictionary, Proverbs and Ecclesiastes; 1 Psalms; 2 Job; 3 the other books
};

// The sentences of a text, in order: pieces ending in '.', '?' or '!' (and a closing quote or bracket) before a
// blank or the end, not after an abbreviation or an initial. rest receives what follows the last sentence.
std::vector<std::string> Sentences(std::string_view text, std::string* rest = nullptr);

// The dictionary's entries ("HEADWORD, n.  Definition ...", as the dictd text of dict-devil has them): for each,
// the longest run of whole sentences from the start of its definition that keeps to maxLength characters.
std::vector<Quote> DevilQuotes(std::string_view dictText, size_t maxLength);
// The output of "bible -l N Gen1:1-Rev22:21" (chapter lines "Book C", verse lines "  V text"): every verse's whole
// sentences that neither begin in the verse before nor run on into the next; a verse whose sentences together
// keep to maxLength is one quote, a longer one gives each of its sentences that does.
std::vector<Quote> KjvQuotes(std::string_view bibleText, size_t maxLength);

// Why a quote may not be a level (empty when it may): its characters (printable ASCII without '_', '/' and
// brackets other than round ones), blanks (none at either end or doubled), length (20 to 150), words (at most 16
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
// The topic of a verse: the first keyword of the table found among its words, else the book's own.
std::string VerseTopic(const std::string& book, const std::string& text);
// A headword in title case: "BRIDE-GROOM" gives "Bride-Groom".
std::string TitleCase(const std::string& word);

}  // namespace quotescg
