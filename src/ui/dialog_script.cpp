/*
 * Each Take method answers a dialog from its own first-in, first-out queue, filled by the matching
 * Queue method; an empty queue means nothing is scripted, so the caller shows the real dialog.
 * Message-box OKs are only a count, since they carry no value.
 */
#include "ui/dialog_script.h"

namespace quotexa {

void DialogScript::QueueSaveDialogAnswer(std::optional<std::string> path) {
    saveDialogAnswers_.push_back(std::move(path));
}

void DialogScript::QueueMessageBoxAnswer() {
    ++queuedMessageBoxAnswers_;
}

// The outer nullopt means nothing is queued; an inner nullopt is a queued cancel, so a cancel
// stays distinct from "show the dialog".
std::optional<std::optional<std::string>> DialogScript::TakeSaveDialogAnswer(
    const SaveDialogSettings& settings) {
    // Recorded before the empty check, so unscripted dialogs are recorded too.
    lastSaveDialog_ = settings;
    if (saveDialogAnswers_.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(saveDialogAnswers_.front());
    saveDialogAnswers_.pop_front();
    return std::optional<std::optional<std::string>>(std::in_place, std::move(answer));
}

bool DialogScript::TakeMessageBoxAnswer(std::string_view text, std::string_view title) {
    messageBoxes_.push_back({std::string(text), std::string(title)});
    if (queuedMessageBoxAnswers_ == 0) return false;
    --queuedMessageBoxAnswers_;
    return true;
}

void DialogScript::QueueOpenDialogAnswer(std::optional<std::string> path) {
    openDialogAnswers_.push_back(std::move(path));
}

// Unlike the save dialog, nothing about the open dialog is recorded.
std::optional<std::optional<std::string>> DialogScript::TakeOpenDialogAnswer() {
    if (openDialogAnswers_.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(openDialogAnswers_.front());
    openDialogAnswers_.pop_front();
    return std::optional<std::optional<std::string>>(std::in_place, std::move(answer));
}

void DialogScript::QueueQuestionAnswer(bool goOn) {
    questionAnswers_.push_back(goOn);
}

std::optional<bool> DialogScript::TakeQuestionAnswer(std::string_view text,
                                                     std::string_view title) {
    // Questions go into the same list as message boxes, so MessageBoxes() keeps both in the order
    // they were shown.
    messageBoxes_.push_back({std::string(text), std::string(title)});
    if (questionAnswers_.empty()) return std::nullopt;
    const bool goOn = questionAnswers_.front();
    questionAnswers_.pop_front();
    return goOn;
}

}  // namespace quotexa
