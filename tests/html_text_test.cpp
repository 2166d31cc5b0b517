// The guide's window shows the guide's page as text; a page read wrong would
// show tags to a carer, or run its sections together.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/system/html_text.h"

namespace {

// Runs html_as_text first on small fragments, each with its exact expected text, then on the real
// guide.html, where it looks for leftover markup, the section headings and one shell command. The
// fragments pin down the spacing rules that the search for headings relies on.
struct Case {
  const char* what;
  const char* html;
  const char* text;
};

// Outside `pre`, a run of blanks and line breaks becomes one space, so "one\n  two" reads "one
// two"; inside it, both blanks of "cp  -a" stay. An ampersand that starts no entity, as in "f&g",
// is kept.
const Case cases[] = {
    {"the head is left out", "<html><head><title>T</title><style>b{}</style></head><body><p>a</p></body></html>",
     "a\n"},
    {"paragraphs stand a blank line apart", "<p>one\n  two</p>\n<p>three</p>", "one two\n\nthree\n"},
    {"a heading is followed by a blank line", "<h2 id=\"x\">Title</h2><p>text</p>", "Title\n\ntext\n"},
    {"list items are bulleted, one a line", "<ul>\n<li>a <b>b</b></li>\n<li>c</li>\n</ul><p>d</p>",
     "\u2022 a b\n\u2022 c\n\nd\n"},
    {"preformatted text keeps its blanks", "<pre><code>cp  -a x\n  y</code></pre>", "cp  -a x\n  y\n"},
    {"entities", "<p>a &amp;&amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39; f&g</p>", "a && b <c> \"d\" 'e' f&g\n"},
    {"links keep their words", "<p>see <a href=\"#s\">Checking the sound</a>.</p>", "see Checking the sound.\n"},
    {"a tag never closed ends the text", "<p>a</p><p", "a\n"},
    {"nothing", "", ""},
};

TEST(HtmlAsText, TheElementsOfTheGuide) {
  for (const Case& c : cases) EXPECT_EQ(html_as_text(c.html), c.text) << c.what;
}

TEST(HtmlAsText, TheGuideReadsAsTextWithEverySection) {
  std::ifstream file(KIVO_SOURCE_DOCS "/guide.html");
  // Stops here if the page cannot be opened, as the checks below would say nothing about the
  // conversion.
  ASSERT_TRUE(file) << "docs/guide.html";
  std::stringstream page;
  page << file.rdbuf();
  std::string text = html_as_text(page.str());
  // Holds only while the guide shows no literal "<", because "&lt;" is turned into that very
  // character.
  EXPECT_EQ(text.find('<'), std::string::npos);
  EXPECT_EQ(text.find("&amp;"), std::string::npos);
  // The two line ends tie each match to a heading with its blank line, so the same words within a
  // sentence do not count.
  for (const char* section :
       {"Starting KIVO\n\n", "What the person hears\n\n", "Settings\n\n", "Connecting a switch\n\n",
        "Checking the sound\n\n", "Backup and restore\n\n", "Seeing progress\n\n", "Troubleshooting\n\n"}) {
    EXPECT_NE(text.find(section), std::string::npos) << section;
  }
  EXPECT_NE(text.find("mv users users.before-restore && cp -a"), std::string::npos);
}

}  // namespace
