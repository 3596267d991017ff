#pragma once
// Declarative binding of controls to the fields of a dialog's record. A simple form is a record, a binding
// list and a preview: Bind(control, field, options) for each control, and the bindings give the form its
// SetHMIFromInfo (silent), its GetInfoFromHMI, its numeric check (every bound number edit joins
// Check_Others) and a redraw of the preview on every change a user makes.
//
// A field is a pointer to a member of the record (Bind) or a function returning a reference into the record
// (BindWith<T>, for a nested field). What a binding does depends on the control and the field's type:
//
//   line edit + number     the number with Decimals, shown plus DisplayOffset (an index shown from 1);
//                          a text that is no number (or 0 with bZeroIsFallback) reads as Fallback; an
//                          up-down steps it by Step within Min..Max
//   line edit/memo + text  the text through Transform (escapes, leading slashes)
//   check box + bool       checked
//   check box + integer    bit Bit of a set
//   combo/radio + integer  item i stands for Values[i] (for i itself without Values); none chosen leaves
//                          the field as it is, a value that no item stands for chooses none
//   spin + integer         the value plus DisplayOffset
//   BindPair               item i stands for a pair of values of two fields
//   BindColor              a colour box: the colour and its automatic flag
//
// Numbers are written and read with "." whatever the locale.

#include "MyUtils.Format.h"
#include "MyUtils.VCL.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

enum TVek4HMITextTransform : uint8_t {
    httNone,
    // The record holds score-language text; the control shows it unescaped and escapes what is typed.
    httEscape,
    // The record starts lines with ideographic spaces; the control shows them as "/".
    httSlashes
};

struct TVek4HMIBindOptions {
    // ---- Numbers
    int32_t Decimals = 2;
    // Stored when the text is no number.
    double Fallback = 0;
    // A 0 read counts as no number too.
    bool bZeroIsFallback = false;
    // Shown = stored + DisplayOffset.
    double DisplayOffset = 0;
    // ---- The up-down of a number edit
    TVek4HMIUpDown *UpDown = nullptr;
    double Step = 0;
    double Min = -double(std::numeric_limits<float>::max());
    double Max = double(std::numeric_limits<float>::max());
    TVek4HMIUpDownRange Range = hurClamp;
    // ---- Lists: item i stands for Values[i]
    std::vector<int32_t> Values = {};
    // ---- Sets: the bit a check box stands for
    int32_t Bit = -1;
    // ---- Texts
    TVek4HMITextTransform Transform = httNone;
    // ---- Every change a user makes redraws the preview
    bool bRedraw = true;
};

// Text shown for a record's text, and back.
QString HMI_TextToControl(const QString &ARecordText, TVek4HMITextTransform ATransform);
QString HMI_TextFromControl(const QString &AControlText, TVek4HMITextTransform ATransform);

template <class TInfo> class TVek4HMIBindings {
public:
    template <class T> using TField = std::function<T &(TInfo &)>;

    explicit TVek4HMIBindings(TVek4ModalDialog &ADialog) : FDialog(ADialog) {}

    // ---- Line edits: numbers and texts
    template <class T, class F> void BindWith(QLineEdit *AEdit, F AField, const TVek4HMIBindOptions &O = {}) {
        const TField<T> field = ToField<T>(AField);
        if constexpr (std::is_same_v<T, QString>) {
            Add(
                [=](const TInfo &I) {
                    TKtMyUtilsVCL::LabeledEdit_SetText(AEdit, HMI_TextToControl(Get(field, I), O.Transform));
                },
                [=](TInfo &I) { field(I) = HMI_TextFromControl(AEdit->text(), O.Transform); });
        } else {
            static_assert(std::is_arithmetic_v<T>, "a line edit binds a number or a text");
            FDialog.AddNumericEdit(AEdit);
            Add(
                [=](const TInfo &I) {
                    TKtMyUtilsVCL::LabeledEdit_SetText(
                        AEdit, FloatToFixedText(double(Get(field, I)) + O.DisplayOffset, O.Decimals));
                },
                [=](TInfo &I) { field(I) = ReadNumber<T>(AEdit->text(), O); });
            if (O.UpDown) {
                TVek4ModalDialog *dialog = &FDialog;
                O.UpDown->OnClick = [=](bool bUp) {
                    if (HMI_UpDown_Adjust(AEdit, O.Decimals, O.Step, bUp, O.Min + O.DisplayOffset,
                                          O.Max + O.DisplayOffset, O.Range) &&
                        O.bRedraw)
                        dialog->RedrawPreview();
                };
            }
        }
        if (O.bRedraw)
            QObject::connect(AEdit, &QLineEdit::textChanged, &FDialog, [this] { FDialog.RedrawPreview(); });
    }
    template <class T> void Bind(QLineEdit *AEdit, T TInfo::*AField, const TVek4HMIBindOptions &O = {}) {
        BindWith<T>(AEdit, AField, O);
    }

    // ---- Memos
    void Bind(QPlainTextEdit *AMemo, QString TInfo::*AField, const TVek4HMIBindOptions &O = {}) {
        BindWith(AMemo, ToField<QString>(AField), O);
    }
    void BindWith(QPlainTextEdit *AMemo, const TField<QString> &AField, const TVek4HMIBindOptions &O = {}) {
        Add(
            [=](const TInfo &I) {
                TKtMyUtilsVCL::Memo_SetText(AMemo, HMI_TextToControl(Get(AField, I), O.Transform));
            },
            [=](TInfo &I) { AField(I) = HMI_TextFromControl(AMemo->toPlainText(), O.Transform); });
        if (O.bRedraw)
            QObject::connect(AMemo, &QPlainTextEdit::textChanged, &FDialog,
                             [this] { FDialog.RedrawPreview(); });
    }

    // ---- Check boxes: a flag, or a bit of a set
    template <class T, class F>
    void BindWith(QAbstractButton *ACheck, F AField, const TVek4HMIBindOptions &O = {}) {
        const TField<T> field = ToField<T>(AField);
        if constexpr (std::is_same_v<T, bool>) {
            Add([=](const TInfo &I) { TKtMyUtilsVCL::CheckBox_SetChecked(ACheck, Get(field, I)); },
                [=](TInfo &I) { field(I) = ACheck->isChecked(); });
        } else {
            static_assert(std::is_integral_v<T>, "a check box binds a flag or a bit of a set");
            const T bit = T(T(1) << O.Bit);
            Add(
                [=](const TInfo &I) {
                    TKtMyUtilsVCL::CheckBox_SetChecked(ACheck, (Get(field, I) & bit) != 0);
                },
                [=](TInfo &I) {
                    field(I) = ACheck->isChecked() ? T(field(I) | bit) : T(field(I) & T(~bit));
                });
        }
        if (O.bRedraw)
            QObject::connect(ACheck, &QAbstractButton::toggled, &FDialog,
                             [this] { FDialog.RedrawPreview(); });
    }
    template <class T>
    void Bind(QAbstractButton *ACheck, T TInfo::*AField, const TVek4HMIBindOptions &O = {}) {
        BindWith<T>(ACheck, AField, O);
    }

    // ---- Combo boxes and radio groups: an item stands for a value
    template <class T, class F>
    void BindWith(QComboBox *ACombo, F AField, const TVek4HMIBindOptions &O = {}) {
        BindIndex<T>(
            ToField<T>(AField), [ACombo](int32_t i) { TKtMyUtilsVCL::ComboBox_SetItemIndex(ACombo, i); },
            [ACombo] { return int32_t(ACombo->currentIndex()); }, O);
        if (O.bRedraw)
            QObject::connect(ACombo, &QComboBox::currentIndexChanged, &FDialog,
                             [this] { FDialog.RedrawPreview(); });
    }
    template <class T> void Bind(QComboBox *ACombo, T TInfo::*AField, const TVek4HMIBindOptions &O = {}) {
        BindWith<T>(ACombo, AField, O);
    }
    template <class T, class F>
    void BindWith(TVek4HMIRadioGroup *AGroup, F AField, const TVek4HMIBindOptions &O = {}) {
        BindIndex<T>(
            ToField<T>(AField), [AGroup](int32_t i) { AGroup->SetItemIndex(i); },
            [AGroup] { return AGroup->ItemIndex(); }, O);
        if (O.bRedraw) ChainRedraw(AGroup->OnClick);
    }
    template <class T>
    void Bind(TVek4HMIRadioGroup *AGroup, T TInfo::*AField, const TVek4HMIBindOptions &O = {}) {
        BindWith<T>(AGroup, AField, O);
    }

    // ---- Spin edits
    template <class T, class F> void BindWith(QSpinBox *ASpin, F AField, const TVek4HMIBindOptions &O = {}) {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a spin edit binds an integer");
        const TField<T> field = ToField<T>(AField);
        const int32_t offset = int32_t(std::lround(O.DisplayOffset));
        Add([=](const TInfo &I) { TKtMyUtilsVCL::SpinEdit_SetValue(ASpin, int32_t(Get(field, I)) + offset); },
            [=](TInfo &I) { field(I) = T(ASpin->value() - offset); });
        if (O.bRedraw)
            QObject::connect(ASpin, &QSpinBox::valueChanged, &FDialog, [this] { FDialog.RedrawPreview(); });
    }
    template <class T> void Bind(QSpinBox *ASpin, T TInfo::*AField, const TVek4HMIBindOptions &O = {}) {
        BindWith<T>(ASpin, AField, O);
    }

    // ---- An item stands for a pair of values. Filling chooses the first item whose pair equals both
    // fields, else the first whose first value equals the first field (its second then does not matter).
    template <class A, class B, class TControl>
    void BindPair(TControl *AControl, A TInfo::*AFieldA, B TInfo::*AFieldB,
                  std::vector<std::pair<A, B>> AItems, bool bRedraw = true) {
        const TField<A> fa = ToField<A>(AFieldA);
        const TField<B> fb = ToField<B>(AFieldB);
        Add(
            [=](const TInfo &I) {
                int32_t found = -1;
                for (int32_t pass = 0; pass < 2 && found < 0; ++pass)
                    for (size_t i = 0; i < AItems.size() && found < 0; ++i)
                        if (AItems[i].first == Get(fa, I) && (pass == 1 || AItems[i].second == Get(fb, I)))
                            found = int32_t(i);
                SetIndexOf(AControl, found);
            },
            [=](TInfo &I) {
                const int32_t i = IndexOf(AControl);
                if (i < 0 || size_t(i) >= AItems.size()) return;
                fa(I) = AItems[size_t(i)].first;
                fb(I) = AItems[size_t(i)].second;
            });
        if (bRedraw) ConnectIndexRedraw(AControl);
    }

    // ---- Colour boxes
    void BindColor(TVek4HMIColorBox *ABox, uint32_t TInfo::*AColor, bool TInfo::*AAutoColor,
                   bool bRedraw = true) {
        const TField<uint32_t> color = ToField<uint32_t>(AColor);
        const TField<bool> autoColor = ToField<bool>(AAutoColor);
        Add([=](const TInfo &I) { ABox->SetColor(Get(color, I), Get(autoColor, I)); },
            [=](TInfo &I) { ABox->GetColor(color(I), autoColor(I)); });
        if (bRedraw) ChainRedraw(ABox->OnChange);
    }

    // ---- What the form gets
    void SetHMIFromInfo(const TInfo &AInfo) const {
        for (const TBinding &b : FBindings)
            b.Set(AInfo);
    }
    void GetInfoFromHMI(TInfo &AInfo) const {
        for (const TBinding &b : FBindings)
            b.Get(AInfo);
    }

private:
    struct TBinding {
        std::function<void(const TInfo &)> Set;
        std::function<void(TInfo &)> Get;
    };

    template <class T, class F> static TField<T> ToField(F AField) {
        if constexpr (std::is_member_object_pointer_v<F>)
            return [AField](TInfo &I) -> T & { return I.*AField; };
        else
            return TField<T>(AField);
    }
    // Reading through an accessor that hands out references.
    template <class T> static const T &Get(const TField<T> &AField, const TInfo &AInfo) {
        return AField(const_cast<TInfo &>(AInfo));
    }

    template <class T> static T ReadNumber(const QString &AText, const TVek4HMIBindOptions &O) {
        float shown = 0;
        if (!TextToFloat(AText, shown) || (O.bZeroIsFallback && shown == 0)) return T(O.Fallback);
        const double stored = double(shown) - O.DisplayOffset;
        if constexpr (std::is_integral_v<T>)
            return T(std::nearbyint(stored));
        else
            return T(stored);
    }

    template <class T>
    void BindIndex(const TField<T> &AField, std::function<void(int32_t)> ASetIndex,
                   std::function<int32_t()> AGetIndex, const TVek4HMIBindOptions &O) {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>,
                      "a list binds an integer or an enumeration");
        const std::vector<int32_t> values = O.Values;
        Add(
            [=](const TInfo &I) {
                const int32_t v = int32_t(Get(AField, I));
                int32_t index = -1;
                if (values.empty())
                    index = v;
                else
                    for (size_t i = 0; i < values.size() && index < 0; ++i)
                        if (values[i] == v) index = int32_t(i);
                ASetIndex(index);
            },
            [=](TInfo &I) {
                const int32_t index = AGetIndex();
                if (index < 0 || (!values.empty() && size_t(index) >= values.size())) return;
                AField(I) = T(values.empty() ? index : values[size_t(index)]);
            });
    }

    static void SetIndexOf(QComboBox *ACombo, int32_t AIndex) {
        TKtMyUtilsVCL::ComboBox_SetItemIndex(ACombo, AIndex);
    }
    static void SetIndexOf(TVek4HMIRadioGroup *AGroup, int32_t AIndex) { AGroup->SetItemIndex(AIndex); }
    static int32_t IndexOf(const QComboBox *ACombo) { return int32_t(ACombo->currentIndex()); }
    static int32_t IndexOf(const TVek4HMIRadioGroup *AGroup) { return AGroup->ItemIndex(); }
    void ConnectIndexRedraw(QComboBox *ACombo) {
        QObject::connect(ACombo, &QComboBox::currentIndexChanged, &FDialog,
                         [this] { FDialog.RedrawPreview(); });
    }
    void ConnectIndexRedraw(TVek4HMIRadioGroup *AGroup) { ChainRedraw(AGroup->OnClick); }

    // A control's callback keeps what it did and redraws afterwards.
    void ChainRedraw(std::function<void()> &ACallback) {
        ACallback = [previous = ACallback, this] {
            if (previous) previous();
            FDialog.RedrawPreview();
        };
    }

    void Add(std::function<void(const TInfo &)> ASet, std::function<void(TInfo &)> AGet) {
        FBindings.push_back({std::move(ASet), std::move(AGet)});
    }

    TVek4ModalDialog &FDialog;
    std::vector<TBinding> FBindings;
};

// A dialog that is a record, a binding list and a preview. The bindings fill and read the record; fields
// without a control keep what the filled record held.
template <class TInfo> class TVek4BoundDialog : public TVek4ModalDialog {
public:
    void SetHMIFromInfo(const TInfo &AInfo) {
        FInfo = AInfo;
        Bindings.SetHMIFromInfo(AInfo);
    }
    void GetInfoFromHMI(TInfo &AInfo) const { Bindings.GetInfoFromHMI(AInfo); }
    // The record as the controls say now.
    TInfo CurrentInfo() const {
        TInfo I = FInfo;
        Bindings.GetInfoFromHMI(I);
        return I;
    }

protected:
    TVek4HMIBindings<TInfo> Bindings{*this};
    TInfo FInfo;
};
