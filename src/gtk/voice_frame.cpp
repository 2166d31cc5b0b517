/*
 * Builds the voice part of the Settings window and carries its values to and from speech.conf. The
 * constructor loads the file into voice_ and numbers_, frame() makes the inputs from them, and
 * save() compares the inputs with them to find what was changed, so frame() must have run before
 * save(). The test buttons go through save() too, and run their script only when it succeeds.
 */
#include "gtk/voice_frame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/system/files.h"
#include "engine/system/working_directory.h"
#include "gtk/message_dialog.h"

namespace {

constexpr const char* speech_conf = "speech.conf";
// Where "espeak-ng --voices" writes its list, a scratch file of the working
// directory like the prediction's.
constexpr const char* voices_list = "voices.txt";
constexpr const char* sample = "This is how I sound.";
// A sample is short; a sound device that hangs must not hold the window.
constexpr Limit sample_limit{20000};

// Empty when espeak-ng is not installed or its run did not complete; frame() then still offers the
// voice in use. The scratch file is removed in either case once the run is over.
std::vector<std::string> installed_voices(const WorkingDirectory& dir) {
  if (!dir.has_program("espeak-ng")) return {};
  PipelinesResult listed = dir.run_pipeline({{{"espeak-ng", "--voices"}}, {voices_list}});
  std::string listing = listed.complete() ? read_file(dir.at(voices_list)) : std::string();
  remove_file(dir.at(voices_list));
  return voices_in_listing(listing);
}

GtkWidget* left_label(const std::string& text) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_misc_set_alignment(GTK_MISC(label), 0, 0.5);
  return label;
}

// A label whose underlined letter, with Alt, goes to `input`.
GtkWidget* mnemonic_label(const std::string& text, GtkWidget* input) {
  GtkWidget* label = gtk_label_new_with_mnemonic(text.c_str());
  gtk_misc_set_alignment(GTK_MISC(label), 0, 0.5);
  gtk_label_set_mnemonic_widget(GTK_LABEL(label), input);
  return label;
}

}  // namespace

VoiceFrame::VoiceFrame(const WorkingDirectory& dir) : dir_(dir) {
  std::string text = read_file(dir_.at(speech_conf));
  voice_ = speech_conf_value(text, voice_key);
  if (voice_.empty()) voice_ = default_voice;
  for (std::size_t i = 0; i < voice_number_rows.size(); ++i) {
    const VoiceNumberRow& row = voice_number_rows[i];
    std::string value = speech_conf_value(text, row.key);
    // More than six characters count as unset, which keeps std::stoi within the range of int:
    // 999999 is converted and then clamped, 1000000 gives the default.
    int number = value.empty() || value.size() > 6 ? row.default_value : std::stoi(value);
    // The same limits as the spin button's, so that the input shows exactly this number and save()
    // does not mistake a correction by the widget for a change by the user.
    numbers_[i] = std::clamp(number, row.lowest, row.highest);
  }
}

GtkWidget* VoiceFrame::frame(GtkWindow* window) {
  window_ = window;
  GtkWidget* frame = gtk_frame_new("Voice (speech.conf, for everyone who uses KIVO here)");
  GtkWidget* box = gtk_vbox_new(FALSE, 6);
  gtk_container_set_border_width(GTK_CONTAINER(box), 8);
  gtk_container_add(GTK_CONTAINER(frame), box);
  GtkWidget* table = gtk_table_new(voice_number_rows.size() + 1, 3, FALSE);
  gtk_table_set_col_spacings(GTK_TABLE(table), 10);
  gtk_table_set_row_spacings(GTK_TABLE(table), 4);
  gtk_box_pack_start(GTK_BOX(box), table, FALSE, FALSE, 0);
  auto fill = static_cast<GtkAttachOptions>(GTK_FILL);

  voice_input_ = gtk_combo_box_entry_new_text();
  std::vector<std::string> voices = installed_voices(dir_);
  // The voice in use may be missing from the list, or the list may be empty; it is put first so
  // that it can be chosen again.
  if (std::find(voices.begin(), voices.end(), voice_) == voices.end()) voices.insert(voices.begin(), voice_);
  for (const std::string& v : voices) gtk_combo_box_append_text(GTK_COMBO_BOX(voice_input_), v.c_str());
  // Set as text, not as a position in the list: the entry also takes voices typed by hand, such as
  // en+f3, which is why save() checks it.
  gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(voice_input_))), voice_.c_str());
  gtk_table_attach(GTK_TABLE(table), mnemonic_label("_Voice", voice_input_), 0, 1, 0, 1, fill, fill, 0, 0);
  gtk_table_attach(GTK_TABLE(table), voice_input_, 1, 2, 0, 1, fill, fill, 0, 0);
  gtk_table_attach(GTK_TABLE(table), left_label("en: English; en-gb, en-us: accents; en+f3: a woman's voice"), 2, 3, 0,
                   1, fill, fill, 0, 0);
  for (std::size_t i = 0; i < voice_number_rows.size(); ++i) {
    const VoiceNumberRow& row = voice_number_rows[i];
    // Row 0 holds the voice, so number i stands in row i + 1.
    auto top = static_cast<guint>(i + 1);
    number_inputs_[i] = gtk_spin_button_new_with_range(row.lowest, row.highest, 1);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(number_inputs_[i]), numbers_[i]);
    gtk_table_attach(GTK_TABLE(table), mnemonic_label(std::string(row.title), number_inputs_[i]), 0, 1, top, top + 1,
                     fill, fill, 0, 0);
    gtk_table_attach(GTK_TABLE(table), number_inputs_[i], 1, 2, top, top + 1, fill, fill, 0, 0);
    std::string explanation = std::string(row.explanation) + " (" + std::to_string(row.lowest) + " to " +
                              std::to_string(row.highest) + ", " + std::to_string(row.default_value) + " unless set)";
    gtk_table_attach(GTK_TABLE(table), left_label(explanation), 2, 3, top, top + 1, fill, fill, 0, 0);
  }

  GtkWidget* row = gtk_hbox_new(FALSE, 8);
  gtk_box_pack_start(GTK_BOX(row), left_label("Saves the voice, then says a sample:"), FALSE, FALSE, 0);
  GtkWidget* item = gtk_button_new_with_mnemonic("_Test an item");
  // A string literal lasts as long as the program, so the button needs no function to free it.
  // say_sample() reads it back under the same key.
  g_object_set_data(G_OBJECT(item), "script", const_cast<char*>("./playit.sh"));
  // The button keeps a plain pointer to this object, which must therefore outlive the frame's
  // widgets; copying is ruled out in the class.
  g_signal_connect(G_OBJECT(item), "clicked", G_CALLBACK(say_sample), this);
  gtk_box_pack_start(GTK_BOX(row), item, FALSE, FALSE, 0);
  GtkWidget* sentence = gtk_button_new_with_mnemonic("Test the se_ntence");
  g_object_set_data(G_OBJECT(sentence), "script", const_cast<char*>("./doneit.sh"));
  g_signal_connect(G_OBJECT(sentence), "clicked", G_CALLBACK(say_sample), this);
  gtk_box_pack_start(GTK_BOX(row), sentence, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), row, FALSE, FALSE, 0);
  return frame;
}

bool VoiceFrame::save() {
  std::string voice = gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(voice_input_))));
  // Checked before the file is read, so a refused voice also leaves changed numbers unsaved.
  if (!speech_conf_accepts(voice_key, voice)) {
    show_message(window_, GTK_MESSAGE_ERROR,
                 "The voice \"" + voice + "\" cannot be used: a voice is letters, digits and _ + / -, such as en-gb.",
                 "Settings");
    return false;
  }
  std::string before = read_file(dir_.at(speech_conf));
  std::string text = before;
  // Compared with the value loaded or last saved, not with the file: if a number was loaded as 160
  // and still shows 160, a 170 that another program has written since stays.
  if (voice != voice_) text = with_speech_conf_value(text, voice_key, voice);
  for (std::size_t i = 0; i < voice_number_rows.size(); ++i) {
    // Takes over digits typed into the field but not yet confirmed; without it the old value would
    // be read.
    gtk_spin_button_update(GTK_SPIN_BUTTON(number_inputs_[i]));
    int number = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(number_inputs_[i]));
    if (number != numbers_[i]) text = with_speech_conf_value(text, voice_number_rows[i].key, std::to_string(number));
  }
  if (text == before) return true;
  // On failure voice_ and numbers_ keep their old values, so the next save() still sees the
  // changes and tries again.
  if (int failed = replace_file(dir_.at(speech_conf), text); failed != 0) {
    show_message(
        window_, GTK_MESSAGE_ERROR,
        "The voice could not be saved: " + dir_.at(speech_conf) + " cannot be written (" + failure_text(failed) + ").",
        "Settings");
    return false;
  }
  // What was written becomes the new point of comparison for the next save().
  voice_ = voice;
  for (std::size_t i = 0; i < voice_number_rows.size(); ++i) {
    numbers_[i] = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(number_inputs_[i]));
  }
  return true;
}

// Serves both test buttons: the object comes as the signal's data, and the script attached to the
// button tells which sample to say.
void VoiceFrame::say_sample(GtkWidget* button, gpointer frame) {
  auto* self = static_cast<VoiceFrame*>(frame);
  // save() has already told the reason in a dialog.
  if (!self->save()) return;
  const char* script = static_cast<const char*>(g_object_get_data(G_OBJECT(button), "script"));
  self->dir_.run({script, sample}, sample_limit);
}
