#include "dialogs/utexteditordialog.h"

namespace {

ITextEditorPresenter*& presenter() {
    static ITextEditorPresenter* current = nullptr;
    return current;
}

}  // namespace

void UTextEditorDialog::runModal() { cancelled = !(presenter() && presenter()->run(*this)); }

ITextEditorPresenter* UTextEditorDialog::setPresenter(ITextEditorPresenter* newPresenter) {
    ITextEditorPresenter* previous = presenter();
    presenter() = newPresenter;
    return previous;
}
