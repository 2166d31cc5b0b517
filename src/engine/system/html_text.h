// A page of the program's own documentation, written in plain HTML, as text
// for a window that cannot show HTML: headings, paragraphs and list items on
// lines of their own, preformatted text as it is, the rest run together.
// It reads the few elements and entities that page uses; it is not a
// general HTML reader.
#pragma once

#include <string>

// The text of `html`'s body: the head (title, style) is left out; a heading
// is followed by a blank line; a list item begins with a bullet and a blank;
// &amp; &lt; &gt; &quot; and &#39; are the characters they stand for.
std::string html_as_text(const std::string& html);
