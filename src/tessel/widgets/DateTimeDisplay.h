#pragma once

#include "base/Date.h"
#include "core/DateFormat.h"
#include "stream/CameraStreamMode.h"
#include "tessel/controls/DButton.h"

namespace tavio {

class DateTimeDisplayBase : public DButton {
protected:
    explicit DateTimeDisplayBase(Stage& stage);

    Field<HBox> dateTimeContents{"dateTimeContents"};
    Field<VBox> iconContainer{"iconContainer"};
    Field<DBmp> icon{"icon"};
    Field<VBox> dateContainer{"dateContainer"};
    Field<DText> dateLabel{"dateLabel"};
    Field<DText> timeLabel{"timeLabel"};
};

/// The badge with the date and time of the video on screen, and a clock that tells live from archive.
class DateTimeDisplay final : public DateTimeDisplayBase {
public:
    explicit DateTimeDisplay(Stage& stage);

    Date get_date() const { return _date; }
    void set_date(Date date);

    CameraStreamMode get_mode() const { return _mode; }
    void set_mode(CameraStreamMode mode);

    bool get_time24() const { return _time24; }
    void set_time24(bool time24);
    void setTime24(bool time24) { set_time24(time24); }

    const DateFormat& get_dateFormat() const { return _dateFormat; }
    void set_dateFormat(const DateFormat& format);
    void setDateFormat(const DateFormat& format) { set_dateFormat(format); }

    /// Whether the archive clock is the blue one.
    bool get_showBlue() const { return _showBlue; }
    void set_showBlue(bool showBlue);

private:
    void fullRefresh();

    Date _date;
    CameraStreamMode _mode = CameraStreamMode::LIVE;
    bool _time24 = true;
    DateFormat _dateFormat{"%d", "%m", "%Y"};
    bool _showBlue = true;
};

} // namespace tavio
