#pragma once
// What the headless tests of the main window share: the window over a settings folder of its
// own, shown, with its controls by name.

#include <QCheckBox>
#include <QComboBox>
#include <memory>

#include "search/ui/MainForm.h"
#include "search/ui/ResultsModel.h"
#include "widgets/support/WidgetTestSupport.h"

struct TMainFormWindow {
  TSettingsSandbox settings;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(settings.DataMod());

  TMainFormWindow() { form->show(); }
  QComboBox* Box(const char* name) { return Named<QComboBox>(form.get(), name); }
  QCheckBox* Check(const char* name) { return Named<QCheckBox>(form.get(), name); }
  TResultsModel& Model() { return form->ResultsModel(); }
};
