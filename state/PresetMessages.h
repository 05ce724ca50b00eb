/*
 * User-visible texts for saving, importing, bank handling and deleting presets, as compile-time
 * constants. Some are complete messages, while others are fragments that need a name or counts
 * added around them.
 */
#pragma once

namespace tavlin::PresetMessages
{

// Save panel
constexpr const char* enterName = "Please enter a preset name.";
constexpr const char* alreadyExists = "This preset already exists. Use Overwrite Preset to replace it.";
constexpr const char* nameTaken = "A user preset with this name already exists.";
constexpr const char* saveFailedTitle = "Preset Not Saved";
constexpr const char* saveFailed = "The preset file could not be written to the presets folder.";

// Import
constexpr const char* importDialogTitle = "Import preset file or preset bank";
// Wildcards separated by semicolons, the form juce::FileChooser takes, so one dialog offers single
// presets and banks.
constexpr const char* importFilePatterns = "*.xml;*.bwpresetbank";
constexpr const char* importFailedTitle = "Import Failed";
constexpr const char* importUnreadable = "The selected file could not be imported: it is no Tavlin preset file.";

// Banks
constexpr const char* saveToBankDialogTitle = "Save preset to bank";
constexpr const char* bankErrorTitle = "Preset Bank Error";
// The two adjacent literals join into one string, with a blank line between the sentences.
constexpr const char* bankUnreadable = "The selected preset bank could not be imported.\n\n"
                                       "The file may be invalid, empty, or not in Tavlin preset bank format.";
constexpr const char* bankNothingImported = "The preset bank was read, but no presets could be imported.";
// Starts in lower case because counts precede it, as in "3 of 12 presets of the bank could not be
// imported."
constexpr const char* bankPartlyImported = "presets of the bank could not be imported.";   // after "<n> of <total> "
// The limit is spelled out in this text and in bankFull, so both need editing if it changes.
constexpr const char* bankTooLarge = "The preset bank holds more than 10000 presets, the most a bank may hold.";
constexpr const char* bankFull = "This bank already holds 10000 presets, the most a bank may hold.";
constexpr const char* bankNotReadable = "This file is no readable preset bank; it was left unchanged.";
constexpr const char* bankNotWritten = "The preset bank could not be written; the file was left unchanged.";

// Delete
constexpr const char* deleteTitle = "Delete User Preset";
// With the name Pad it reads: Delete the user preset "Pad"?
constexpr const char* deleteQuestion = "Delete the user preset";   // followed by its name in quotes and "?"
constexpr const char* deleteButton = "Delete";    // result 1, Return key
constexpr const char* cancelButton = "Cancel";    // result 0, Escape key

} // namespace tavlin::PresetMessages
