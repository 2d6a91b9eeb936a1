/*
 * Keeps four maps of named settings (strings, doubles, ints, bools) and moves them to and from a
 * small XML text with one section per type. Loading empties the maps, reads the file within a byte
 * limit, parses it with libxml2 and sorts each entry into the map its section names. Saving builds
 * the whole text from the maps, checks its size and hands it over for an atomic write. The getters
 * and setters touch the maps alone, so a change reaches the disk only through saveFile.
 */
#include "XML.hpp"

#include "ErrorsManager.hpp"
#include "FileManager.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

namespace
{
    // No network, no entity substitution, no external DTD, default size limits (no XML_PARSE_HUGE).
    const int parseOptions = XML_PARSE_NONET;

    // Frees the parsed tree on each way out of loadFile, the early return for a document without a
    // root included. It cannot be copied, since two owners would free the same tree twice.
    class DocumentGuard
    {
    public:
        explicit DocumentGuard(xmlDocPtr parDocument) : document(parDocument) {}
        ~DocumentGuard()
        {
            if (document != NULL)
                xmlFreeDoc(document);
        }
        DocumentGuard(const DocumentGuard&) = delete;
        DocumentGuard& operator=(const DocumentGuard&) = delete;

    private:
        xmlDocPtr document;
    };

    // Settings never need a document type declaration, and it is where entity bombs and external entities live:
    // the parse stops at "<!DOCTYPE", before any declaration is read, and the file counts as malformed.
    void refuseDocumentTypeDeclaration(void* parContext, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        xmlParserCtxtPtr context = static_cast<xmlParserCtxtPtr>(parContext);
        // This flag is what makes the read fail: without the recover option libxml2 drops the tree
        // of a document that is not well formed and returns NULL.
        context->wellFormed = 0;
        xmlStopParser(context);
    }

    xmlDocPtr parseSettings(const std::string& parContent, const char* parFileName)
    {
        xmlInitParser();
        xmlParserCtxtPtr context = xmlNewParserCtxt();
        if (context == NULL)
            return NULL;
        // The handler belongs to this context alone and must be in place before the read starts,
        // or a declaration would be processed in the usual way.
        context->sax->internalSubset = refuseDocumentTypeDeclaration;
        xmlDocPtr document = xmlCtxtReadMemory(context, parContent.data(), static_cast<int>(parContent.size()),
                                               parFileName, NULL, parseOptions);
        // Freeing the context leaves the document alive; the caller owns it and must free it with
        // xmlFreeDoc.
        xmlFreeParserCtxt(context);
        return document;
    }

    // Joins the text of the node and of everything nested in it: "a<b>c</b>" gives "ac". libxml2
    // returns a fresh copy, hence the xmlFree once it is in a std::string.
    std::string contentOf(xmlNodePtr parNode)
    {
        xmlChar* content = xmlNodeGetContent(parNode);
        if (content == NULL)
            return std::string();
        const std::string result(reinterpret_cast<const char*>(content));
        xmlFree(content);
        return result;
    }

    // The C library's text-to-int rules (leading blanks, numeric prefix, 0 without digits), but an out-of-range
    // number saturates instead of being undefined.
    long textToLong(const std::string& parText)
    {
        // strtol itself stops at the limits of long, so the two comparisons also catch numbers too
        // big for a long: "99999999999" gives 2147483647, while "12abc" gives 12.
        const long value = std::strtol(parText.c_str(), NULL, 10);
        if (value > INT_MAX)
            return INT_MAX;
        if (value < INT_MIN)
            return INT_MIN;
        return value;
    }

    bool isNamed(xmlNodePtr parNode, const char* parName)
    {
        return xmlStrEqual(parNode->name, reinterpret_cast<const xmlChar*>(parName)) != 0;
    }

    // A key the reader can take back: an XML name without a namespace colon, within the parser's length limit.
    bool isWritableKey(const std::string& parKey)
    {
        // The search for a null character is needed because the name check reads a C string and
        // would stop there, accepting a key for its first part only. xmlValidateNCName returns 0
        // for a valid name, and its second argument 0 refuses blanks around it.
        return !parKey.empty() && parKey.size() <= XML_MAX_NAME_LENGTH && parKey.find('\0') == std::string::npos &&
               xmlValidateNCName(reinterpret_cast<const xmlChar*>(parKey.c_str()), 0) == 0;
    }

    // Length of the valid UTF-8 sequence of an XML character at parText[parIndex], 0 when there is none.
    size_t xmlCharacterLength(const std::string& parText, size_t parIndex)
    {
        const unsigned char first = static_cast<unsigned char>(parText[parIndex]);
        size_t length;
        unsigned int codePoint;
        if (first < 0x80)
            return (first >= 0x20 || first == '\t' || first == '\n' || first == '\r') ? 1 : 0;
        else if (first >= 0xC2 && first <= 0xDF)
        {
            // C0 and C1 are not accepted as first bytes because they could only begin an overlong
            // form, which is why isOverlong below has no case for two bytes. For C3 A9 the code
            // point starts as 3 and ends as (3 << 6) | 0x29 = 0xE9.
            length = 2;
            codePoint = first & 0x1F;
        }
        else if (first >= 0xE0 && first <= 0xEF)
        {
            length = 3;
            codePoint = first & 0x0F;
        }
        else if (first >= 0xF0 && first <= 0xF4)
        {
            length = 4;
            codePoint = first & 0x07;
        }
        else
            return 0;
        // A sequence cut off by the end of the text is refused here, before the loop would read
        // past it.
        if (parIndex + length > parText.size())
            return 0;
        for (size_t i = 1; i < length; i++)
        {
            const unsigned char next = static_cast<unsigned char>(parText[parIndex + i]);
            if ((next & 0xC0) != 0x80)
                return 0;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The shortest form is the only valid one: three bytes must reach at least 0x800 and four
        // at least 0x10000. So E0 80 AF, which decodes to 0x2F, is refused.
        const bool isOverlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        const bool isNonCharacter = codePoint == 0xFFFE || codePoint == 0xFFFF;
        if (isOverlong || isSurrogate || isNonCharacter || codePoint > 0x10FFFF)
            return 0;
        return length;
    }

    // Makes any byte string fit for an XML element. Markup characters become entities, valid
    // characters are copied whole, and a byte that starts no valid character becomes '?', so one
    // bad byte in a value cannot make the saved file unreadable.
    std::string escapeValue(const std::string& parValue)
    {
        std::string result;
        result.reserve(parValue.size());
        size_t i = 0;
        while (i < parValue.size())
        {
            const char character = parValue[i];
            const size_t length = xmlCharacterLength(parValue, i);
            if (character == '&')
                result += "&amp;";
            else if (character == '<')
                result += "&lt;";
            else if (character == '>')
                result += "&gt;";
            else if (character == '\r') // a raw one would come back as a line feed
                result += "&#13;";
            else if (length == 0)
                result += '?';
            else
                result.append(parValue, i, length);
            // After a bad byte only that byte is skipped, so the valid text behind it survives: E9
            // followed by "a" gives "?a".
            i += length == 0 ? 1 : length;
        }
        return result;
    }

    // The first snprintf only measures, as a large double such as 1e300 takes over 300 characters
    // in this notation. Six decimals are kept, so 0.1 is written as 0.100000 and 0.0000001 comes
    // back as 0.
    std::string formatDouble(double parValue)
    {
        const int length = std::snprintf(NULL, 0, "%lf", parValue);
        // One character more than the text, for the terminator snprintf writes; the resize below
        // takes it off again.
        std::string result(static_cast<size_t>(length) + 1, '\0');
        std::snprintf(&result[0], result.size(), "%lf", parValue);
        result.resize(static_cast<size_t>(length));
        return result;
    }

    // Expects a value that is already escaped. A key that cannot be an element name is skipped
    // with a message, since writing it would make the whole file fail to load.
    void appendEntry(std::string& parText, const std::string& parKey, const std::string& parValue)
    {
        if (!isWritableKey(parKey))
        {
            std::cout << "XML::saveFile: key \"" << parKey << "\" left out, it is not an XML name" << std::endl;
            return;
        }
        parText += "\t\t<" + parKey + ">" + parValue + "</" + parKey + ">\n";
    }
}

XML::XML()
{
}

XML::~XML()
{
}

void XML::clear()
{
    itemsString.clear();
    itemsDouble.clear();
    itemsInt.clear();
    itemsBool.clear();
}

void XML::loadFile(const char* fileName, bool parFailIfDoNotExist, size_t parMaxBytes)
{
    // Done before anything can fail, so after a missing or ignored file the maps are empty instead
    // of holding the settings of an earlier load.
    clear();
    // The size is checked before any parsing: the parser's time and memory grow with the bytes it is given.
    std::string content;
    std::string problem;
    const FileManager::ReadResult result = FileManager::readPlainFile(fileName, parMaxBytes, content, problem);
    if (result == FileManager::READ_MISSING)
    {
        if (parFailIfDoNotExist)
            ASSERT(false, "XML::XML : file missing");
        return;
    }
    // A file that cannot be used whole (too large, a folder, a named pipe) is set aside like a missing one when the
    // caller can do without: a player's oversized "config.xml" used to load, and must not now end the game.
    if (result != FileManager::READ_OK && !parFailIfDoNotExist && result != FileManager::READ_FAILED)
    {
        Errors::printError("XML::loadFile: " + problem + "; it is ignored and the defaults are used", false);
        return;
    }
    // Failures that get this far are those of a file the caller requires, and READ_FAILED even for
    // an optional one.
    ASSERT(result == FileManager::READ_OK, ("XML::XML : " + problem).c_str());
    const bool isReadable = true;
    xmlDocPtr doc = isReadable ? parseSettings(content, fileName) : NULL;
    const DocumentGuard guard(doc);
    ASSERT(doc != NULL, "XML::XML : could not parse xml file");
    const xmlNodePtr root = xmlDocGetRootElement(doc);
    if (root == NULL)
        return;
    // The name of the root is not checked; only its child elements matter. The line breaks and
    // tabs between tags are text nodes, which the type tests here and below pass over.
    for (xmlNodePtr section = root->children; section != NULL; section = section->next)
    {
        if (section->type != XML_ELEMENT_NODE)
            continue;
        const bool isString = isNamed(section, "string");
        const bool isDouble = isNamed(section, "double");
        const bool isInt = isNamed(section, "int");
        const bool isBool = isNamed(section, "bool");
        // An unknown section is skipped with all its entries, without a message.
        if (!isString && !isDouble && !isInt && !isBool)
            continue;
        for (xmlNodePtr entry = section->children; entry != NULL; entry = entry->next)
        {
            if (entry->type != XML_ELEMENT_NODE)
                continue;
            const std::string key(reinterpret_cast<const char*>(entry->name));
            const std::string text = contentOf(entry);
            // A key repeated within a section keeps its last value. The same key in two sections
            // makes two separate entries, one in each map.
            if (isString)
                itemsString[key] = text;
            else if (isDouble)
                itemsDouble[key] = std::strtod(text.c_str(), NULL);
            else if (isInt)
                itemsInt[key] = static_cast<int>(textToLong(text));
            else
            {
                const long value = textToLong(text);
                // Text without digits reads as 0 and so counts as false; a number such as 2 is
                // refused.
                ASSERT(value == 0 || value == 1, "Erroneous bool value in xml");
                itemsBool[key] = value == 1;
            }
        }
    }
}

// The maps are sorted by key, so equal contents give the same text whatever the order of the set
// calls. Only strings are escaped: printed numbers hold no markup characters.
std::string XML::toText() const
{
    std::string text = "<root>\n\t<string>\n";
    for (std::map<std::string, std::string>::const_iterator it = itemsString.begin(); it != itemsString.end(); ++it)
        appendEntry(text, it->first, escapeValue(it->second));
    text += "\t</string>\n\t<double>\n";
    for (std::map<std::string, double>::const_iterator it = itemsDouble.begin(); it != itemsDouble.end(); ++it)
        appendEntry(text, it->first, formatDouble(it->second));
    text += "\t</double>\n\t<int>\n";
    for (std::map<std::string, int>::const_iterator it = itemsInt.begin(); it != itemsInt.end(); ++it)
        appendEntry(text, it->first, std::to_string(it->second));
    text += "\t</int>\n\t<bool>\n";
    for (std::map<std::string, bool>::const_iterator it = itemsBool.begin(); it != itemsBool.end(); ++it)
        appendEntry(text, it->first, it->second ? "1" : "0");
    text += "\t</bool>\n</root>\n";
    return text;
}

bool XML::saveFile(const char* fileName, size_t parMaxBytes) const
{
    // The text is complete in memory before the file is touched, so its size can be judged first.
    // The size counts escaped text: a "&" takes five bytes.
    const std::string text = toText();
    // A file the loader would refuse must not replace one it accepts.
    if (text.size() > parMaxBytes || !FileManager::writeFileAtomically(fileName, text))
    {
        Errors::printError(std::string("XML::saveFile: could not write ") + fileName + ", the previous file is kept",
                           false);
        return false;
    }
    return true;
}

void XML::print() const
{
    std::cout << "string:" << std::endl;
    for (std::map<std::string, std::string>::const_iterator it = itemsString.begin(); it != itemsString.end(); ++it)
        std::cout << it->first << ":" << it->second << std::endl;
    std::cout << "double:" << std::endl;
    for (std::map<std::string, double>::const_iterator it = itemsDouble.begin(); it != itemsDouble.end(); ++it)
        std::cout << it->first << ":" << it->second << std::endl;
    std::cout << "int:" << std::endl;
    for (std::map<std::string, int>::const_iterator it = itemsInt.begin(); it != itemsInt.end(); ++it)
        std::cout << it->first << ":" << it->second << std::endl;
    std::cout << "bool:" << std::endl;
    for (std::map<std::string, bool>::const_iterator it = itemsBool.begin(); it != itemsBool.end(); ++it)
        std::cout << it->first << ":" << (it->second ? 1 : 0) << std::endl;
}

// Asking for an absent key adds it with an empty string, which a later save then writes. This is
// why the getters are not const.
std::string XML::getStringValue(const std::string& key)
{
    return itemsString[key];
}

// As with strings, an absent key is added, here with 0; the int and bool getters do the same with
// 0 and false.
double XML::getDoubleValue(const std::string& key)
{
    return itemsDouble[key];
}

int XML::getIntValue(const std::string& key)
{
    return itemsInt[key];
}

bool XML::getBoolValue(const std::string& key)
{
    return itemsBool[key];
}

// The setters take any key, even one that is no XML name: it can be read back from memory, but
// saving leaves it out.
void XML::setStringValue(const std::string& key, const std::string& value)
{
    itemsString[key] = value;
}

void XML::setDoubleValue(const std::string& key, double value)
{
    itemsDouble[key] = value;
}

void XML::setIntValue(const std::string& key, int value)
{
    itemsInt[key] = value;
}

void XML::setBoolValue(const std::string& key, bool value)
{
    itemsBool[key] = value;
}
