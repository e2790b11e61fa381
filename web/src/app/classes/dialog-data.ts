// Data of the message dialog: type 2 gives Yes/No buttons, anything else an Ok button. Title and
// message are already translated.
export interface DialogData {
  type: number;
  title: string;
  message: string;
}

// Data of the confirmation: title and message are translation keys; the message's "{{param1}}"
// is filled with vpnName.
export interface GlobalLoaderDialogData {
  title: string;
  message: string;
  vpnName: string;
  type: number;
}
