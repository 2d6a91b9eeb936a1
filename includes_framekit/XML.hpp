// The typed settings store: four tables (text, real, integer, boolean) loaded from and saved to one XML layout.
// A store owns its tables; the global `settings` ("config.xml") is one, the book texts ("books.xml") another.
#ifndef INCLUDES_FRAMEKIT_XML_HPP
#define INCLUDES_FRAMEKIT_XML_HPP

#include <cstddef>
#include <map>
#include <string>

class XML
{
public:
    XML();
    virtual ~XML();

    // Size limits by what a file holds. Settings take a few hundred bytes; book texts a few dozen kilobytes.
    // Both leave the parser well under a second and a few megabytes of memory.
    static const size_t settingsMaxBytes = 64 * 1024;
    static const size_t textsMaxBytes = 1024 * 1024;

    // Replaces the content with the file's. A missing file, a file of more than parMaxBytes bytes or anything but
    // a plain file (a folder, a named pipe; never waited on) stops the program with the report saying which when
    // parFailIfDoNotExist, else leaves the store empty (with a line on the error stream unless simply missing).
    // A malformed file or a boolean other than 0 or 1 stops it.
    void loadFile(const char* fileName, bool parFailIfDoNotExist, size_t parMaxBytes = settingsMaxBytes);
    // Writes every table, entries in key order, replacing the file only once the new content is whole on disk.
    // On failure (or a text past parMaxBytes, which the loader would refuse) the previous file stays as it was,
    // a line goes to the error stream and the result is false.
    bool saveFile(const char* fileName, size_t parMaxBytes = settingsMaxBytes) const;
    // The whole content on standard output, for diagnosis.
    void print() const;

    // Getters add a missing key to their table with the default (empty text, 0.0, 0, false) and return it.
    std::string getStringValue(const std::string& key);
    double getDoubleValue(const std::string& key);
    int getIntValue(const std::string& key);
    bool getBoolValue(const std::string& key);
    void setStringValue(const std::string& key, const std::string& value);
    void setDoubleValue(const std::string& key, double value);
    void setIntValue(const std::string& key, int value);
    void setBoolValue(const std::string& key, bool value);

    const std::map<std::string, std::string>& getItemsString() const { return itemsString; }
    const std::map<std::string, double>& getItemsDouble() const { return itemsDouble; }
    const std::map<std::string, int>& getItemsInt() const { return itemsInt; }
    const std::map<std::string, bool>& getItemsBool() const { return itemsBool; }

    // The text saveFile writes. An entry whose key the loader could not take back (not an XML element name, or
    // longer than the parser's 50000-byte name limit) is left out with a line on standard output. In values
    // "&", "<" and ">" are escaped, a carriage return is written as a character reference, and bytes an XML
    // file cannot hold (control characters, broken UTF-8) become "?".
    std::string toText() const;

private:
    void clear();

    std::map<std::string, std::string> itemsString;
    std::map<std::string, double> itemsDouble;
    std::map<std::string, int> itemsInt;
    std::map<std::string, bool> itemsBool;
};

#endif
