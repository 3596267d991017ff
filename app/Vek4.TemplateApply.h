#pragma once
// Applying a template to the open document: the document takes the template's ".Options" and ".Fonts"
// sections whole (page, spacing, fonts and every other document setting) and the vertical positions of
// its title-block items; its title texts, melody, lyrics, ".Attachments" symbols and page symbols stay.

#include "Vek4.ABC.Buffer.h"

// The change as one replacement of the document's text (invalid when the document has the template's
// settings already). A section the document lacks is put in before the next section it has; a template
// without the section gives the document an empty one. A document without a title block keeps having none.
TrecVek4ABCTextReplaceItem TemplateApply_Plan(const TVek4ABCBuffer &ADocument,
                                              const TVek4ABCBuffer &ATemplate);
