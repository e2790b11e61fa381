// One field of the ordered form the profile screens send; the list order is the field order.
export interface FormEntry {
  name: string;
  value: string | number | boolean | null | undefined;
}
