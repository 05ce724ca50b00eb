/*
 * Edits the Turtle text of dsp.ttl and manifest.ttl by exact matching, not by parsing it. One list
 * of ports, built from the processor's ranged parameters, feeds both files, so symbols and values
 * agree between them. dsp.ttl is rewritten first, and manifest.ttl is touched once that has
 * succeeded. The input has to be a newly generated description: on one already converted, the
 * parameter subjects are gone and the rewrite fails. A file in which an expected passage is
 * missing is left as it was and reported through the result.
 */
#include "plugin/lv2/Lv2Description.h"

#include "plugin/lv2/Lv2ParameterPorts.h"


namespace tavlin
{
namespace
{
/** A float as a Turtle number that reads back as the same float. */
juce::String number (float value)
{
    return Lv2ParameterPorts::exactText (value);
}

juce::String quoted (const juce::String& text)
{
    // Backslashes have to be doubled first: in the other order the backslash put before a quote
    // would itself be doubled, and the quote would end the literal early.
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

// Holds a reference to the parameter, so the processor must outlive the list.
struct PortParameter
{
    const juce::RangedAudioParameter& parameter;
    juce::String symbol;
    uint32_t index;

    float value() const { return parameter.convertFrom0to1 (parameter.getValue()); }
};

// The index advances for ranged parameters alone, so the ports are numbered without gaps in the
// order of getParameters().
std::vector<PortParameter> portParameters (juce::AudioProcessor& processor)
{
    std::vector<PortParameter> result;
    auto index = Lv2ParameterPorts::firstIndexFor (processor);

    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (p))
            result.push_back ({ *ranged, ranged->getParameterID(), index++ });

    return result;
}

// Gives the inside of a port's blank node; the brackets around it come from the caller.
juce::String portDescription (const PortParameter& port)
{
    const auto& p = port.parameter;
    const auto& range = p.getNormalisableRange();
    juce::String text;
    text << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
         << "\t\tlv2:index " << (int) port.index << " ;\n"
         << "\t\tlv2:symbol " << quoted (port.symbol) << " ;\n"
         << "\t\tlv2:name " << quoted (p.getName (1024)) << " ;\n"
         << "\t\tlv2:default " << number (port.value()) << " ;\n"
         << "\t\tlv2:minimum " << number (range.start) << " ;\n"
         << "\t\tlv2:maximum " << number (range.end) << " ;\n";

    if (p.isBoolean())
    {
        text << "\t\tlv2:portProperty lv2:toggled ;\n";
    }
    else if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&p))
    {
        // A host's menu entry k selects the list's value k.
        text << "\t\tlv2:portProperty lv2:integer , lv2:enumeration ;\n\t\tlv2:scalePoint ";

        for (int k = 0; k < choice->choices.size(); ++k)
            text << (k == 0 ? "" : " , ") << "[\n\t\t\trdfs:label " << quoted (choice->choices[k])
                 << " ;\n\t\t\trdf:value " << k << " ;\n\t\t]";

        text << " ;\n";
    }

    return text;
}

/** Removes the text from the start of `from` to the end of the first `to` after that start. */
bool removeSpan (juce::String& text, const juce::String& from, const juce::String& to)
{
    // With "abcXYdeZf", "XY" and "Z", start is 3 and end is 7, so 7 + 1 - 3 = 5 characters go and
    // "abcf" is left.
    const auto start = text.indexOf (from);
    const auto end = start < 0 ? -1 : text.indexOf (start, to);

    if (end < 0)
        return false;

    text = text.replaceSection (start, end + to.length() - start, {});
    return true;
}

bool replaceLast (juce::String& text, const juce::String& what, const juce::String& with)
{
    const auto at = text.lastIndexOf (what);

    if (at < 0)
        return false;

    text = text.replaceSection (at, what.length(), with);
    return true;
}

// The change works on a copy in memory, so a false from it leaves the file untouched. A missing
// file loads as empty text and fails the same way.
juce::Result rewrite (const juce::File& file, const std::function<bool (juce::String&)>& change)
{
    auto text = file.loadFileAsString();

    if (text.isEmpty() || ! change (text))
        return juce::Result::fail ("unexpected content in " + file.getFullPathName());

    return file.replaceWithText (text, false, false, "\n") ? juce::Result::ok()
                                                          : juce::Result::fail ("cannot write " + file.getFullPathName());
}
} // namespace

juce::Result describeParameterPorts (juce::AudioProcessor& freshProcessor, const juce::File& library)
{
    const auto ports = portParameters (freshProcessor);

    auto result = rewrite (library.getSiblingFile ("dsp.ttl"), [&] (juce::String& text)
    {
        // The newline after the symbol keeps one symbol from matching a longer one: "plug:gain"
        // followed by a newline does not match "plug:gain2".
        for (const auto& port : ports)
            if (! removeSpan (text, "plug:" + port.symbol + "\n\ta lv2:Parameter", " .\n\n"))
                return false;

        juce::StringArray descriptions;

        // The separator used to join these closes one port's bracket and opens the next, while the
        // replacement text supplies the first opening and the last closing.
        for (const auto& port : ports)
            descriptions.add (portDescription (port));

        // The events the plug-in sends carry no patch messages a host could use: the
        // framework still reports parameter changes that way, about properties no longer
        // declared, which hosts would warn about.
        return removeSpan (text, "\tpatch:writable", " ;\n") && removeSpan (text, "\tpatch:readable", " ;\n")
               && replaceLast (text, "\t\tatom:supports\n\t\t\tpatch:Message ;\n", {})
               && replaceLast (text, "\t] ;\n\topts:supportedOption",
                               "\t] , [\n" + descriptions.joinIntoString ("\t] , [\n") + "\t] ;\n\topts:supportedOption");
    });

    if (result.failed())
        return result;

    return rewrite (library.getSiblingFile ("manifest.ttl"), [&] (juce::String& text)
    {
        juce::StringArray values;

        for (const auto& port : ports)
            values.add ("[\n\t\tlv2:symbol " + quoted (port.symbol) + " ;\n\t\tpset:value " + number (port.value()) + " ;\n\t]");

        // The matched text includes the statement's closing full stop, so the replacement has to
        // bring its own.
        return replaceLast (text, "\tstate:state [ <" JucePlugin_LV2URI ":Program> \"0\"^^xsd:int ; ] .\n",
                            "\tlv2:port " + values.joinIntoString (" , ") + " .\n");
    });
}

} // namespace tavlin
