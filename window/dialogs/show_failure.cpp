/*
 * Converts a failure's title and message from standard strings and shows them through the
 * presenter's showMessage.
 */
#include "show_failure.h"

#include "core/outcome.h"
#include "message_presenter.h"
#include "window/std_text.h"

namespace tarvel {

void showFailure(MessagePresenter& messages, QWidget* parent, const Failure& failure)
{
    messages.showMessage(parent, fromStd(failure.title), fromStd(failure.message));
}

} // namespace tarvel
